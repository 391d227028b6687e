#include "platform/largeimage.h"

#include <QMutex>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <vector>

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;
// Below this the ordinary allocator serves as well and wastes less.
constexpr std::size_t LargeBlock = std::size_t(1) << 20;

std::size_t roundedUp(std::size_t bytes)
{
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

// A mapping of `bytes` (whole huge pages), aligned to one so that the kernel
// can back it with them; null when none is to be had.
void* mapHugePages(std::size_t bytes)
{
    // Mapped one page longer, so that an aligned start lies within, and the
    // ends trimmed off.
    const std::size_t mapped = bytes + HugePage;
    void* block = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t aligned = (start + HugePage - 1) / HugePage * HugePage;
    if (aligned > start)
        munmap(block, aligned - start);
    const std::uintptr_t end = start + mapped;
    if (end > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
    void* pages = reinterpret_cast<void*>(aligned);
    // Only advice: without transparent huge pages the block is mapped as usual.
    madvise(pages, bytes, MADV_HUGEPAGE);
    return pages;
}

struct Block
{
    void* pages = nullptr;
    std::size_t bytes = 0;
};

// The blocks given back last, kept for reuse.
class KeptBlocks
{
public:
    // A kept block of `bytes` to twice that, or a new one.
    Block take(std::size_t bytes)
    {
        {
            QMutexLocker lock(&m_mutex);
            for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it)
                if (it->bytes >= bytes && it->bytes / 2 <= bytes) {
                    const Block found = *it;
                    m_blocks.erase(it);
                    return found;
                }
        }
        return {mapHugePages(bytes), bytes};
    }

    void giveBack(Block block)
    {
        Block dropped;
        {
            QMutexLocker lock(&m_mutex);
            m_blocks.push_back(block);
            if (m_blocks.size() <= Kept)
                return;
            dropped = m_blocks.front();
            m_blocks.erase(m_blocks.begin());
        }
        munmap(dropped.pages, dropped.bytes);
    }

private:
    static constexpr std::size_t Kept = 2;
    QMutex m_mutex;
    std::vector<Block> m_blocks;
};

// Never destroyed: images held until the program ends by stores made
// before it (the preview's kept pictures) give their blocks back at exit,
// after it would be gone. The system takes the blocks with the process.
KeptBlocks& keptBlocks()
{
    static KeptBlocks* const kept = new KeptBlocks;
    return *kept;
}

void releaseImage(void* info)
{
    auto* block = static_cast<Block*>(info);
    keptBlocks().giveBack(*block);
    delete block;
}

} // namespace

QImage LargeImage(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return QImage(size, format);
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows of whole 32-bit words, as QImage lays out its own.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * depth + 31) / 32 * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    if (bytes < LargeBlock)
        return QImage(size, format);
    const Block block = keptBlocks().take(roundedUp(bytes));
    if (!block.pages)
        return QImage(size, format);
    auto* info = new Block(block);
    QImage image(static_cast<uchar*>(block.pages), size.width(), size.height(), bytesPerLine, format,
                 releaseImage, info);
    if (image.isNull())
        releaseImage(info);
    return image;
}
