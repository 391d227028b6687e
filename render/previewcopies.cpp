#include "render/previewcopies.h"

#include "platform/canvas.h"
#include "platform/largeimage.h"
#include "platform/vectorclones.h"
#include "render/picturecache.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

// Text drawn again and again at the same place darkens its antialiased edges
// with every output: after n outputs a pixel of coverage a is covered
// 1 − (1 − a)ⁿ. So the copies are summed as logarithms of what each leaves
// through, − n · ln(1 − a), shifted by the runs across and then down (the
// copies are every x with every y), and the letters are laid on the canvas
// once with the coverage that results.

namespace {

// − ln(1 − a) for the 256 coverages; full coverage lets nothing through.
const std::array<float, 256>& opacityTable()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int a = 0; a < 255; ++a)
            t[a] = float(-std::log1p(-a / 255.0));
        t[255] = 64.0f;
        return t;
    }();
    return table;
}

// The coverage level, 0 to 255, of a summed opacity s: Round(255 · (1 − e^−s)).
int coverageLevel(float s)
{
    return int(std::lround((1.0 - std::exp(-double(s))) * 255));
}

// The smallest summed opacity of each coverage level, 1 to 255, found once
// with the exact function, so that the level of a pixel is a search among
// them instead of an exponential per pixel (which some processors run many
// times slower than others) and comes out just the same.
const std::array<float, 256>& levelThresholds()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        // Positive floats are ordered as their bit patterns.
        const uint32_t top = std::bit_cast<uint32_t>(64.0f);
        for (int level = 1; level < 256; ++level) {
            uint32_t low = 0;
            uint32_t high = top;
            while (low < high) {
                const uint32_t mid = low + (high - low) / 2;
                if (coverageLevel(std::bit_cast<float>(mid)) >= level)
                    high = mid;
                else
                    low = mid + 1;
            }
            t[size_t(level)] = std::bit_cast<float>(low);
        }
        t[0] = 0.0f;
        return t;
    }();
    return table;
}

// The levels of the sums by their leading bits: a positive float's bit
// pattern grows with it, so its exponent and first mantissa bits pick a
// bucket of sums spanning at most one level (a relative width of 1/256,
// where the level grows by at most 255 · s · e^−s / 256 < 1). The table
// holds the level of each bucket's smallest sum and the next level's
// threshold; one comparison with it finishes the level, which stays exact.
class LevelTable
{
public:
    struct Bucket
    {
        uint32_t nextBits;
        uint32_t level;
    };
    static constexpr int Shift = 15;

    LevelTable()
    {
        const std::array<float, 256>& thresholds = levelThresholds();
        m_topBits = std::bit_cast<uint32_t>(thresholds[255]);
        m_buckets.resize((m_topBits >> Shift) + 1);
        // The buckets in increasing order, the level carried along.
        uint32_t level = 0;
        for (size_t bucket = 0; bucket < m_buckets.size(); ++bucket) {
            const float smallest = std::bit_cast<float>(uint32_t(bucket << Shift));
            while (level < 255 && smallest >= thresholds[level + 1])
                ++level;
            const float next = level < 255 ? thresholds[level + 1] : std::numeric_limits<float>::infinity();
            m_buckets[bucket] = {std::bit_cast<uint32_t>(next), level};
        }
    }

    const Bucket* buckets() const { return m_buckets.data(); }
    // The bits of the smallest sum of full coverage.
    uint32_t topBits() const { return m_topBits; }

private:
    uint32_t m_topBits = 0;
    std::vector<Bucket> m_buckets;
};

const LevelTable& levelTable()
{
    static const LevelTable table;
    return table;
}

// The level of a sum by its bits: its bucket's, or the next when the sum
// reaches that one's threshold.
inline uint32_t levelOf(const LevelTable::Bucket* buckets, uint32_t topBits, uint32_t bits)
{
    const uint32_t clamped = std::min(bits, topBits);
    const LevelTable::Bucket& bucket = buckets[clamped >> LevelTable::Shift];
    return bucket.level + uint32_t(clamped >= bucket.nextBits);
}

// Premultiplied `over` laid on `under`, as source-over blending does it to
// the bit: under · (255 − alpha of over) / 255 rounded, in two channels to a
// multiplication.
inline QRgb laidOver(QRgb over, QRgb under)
{
    const uint32_t through = 255 - (over >> 24);
    uint32_t redBlue = (under & 0x00FF00FF) * through;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FF) + 0x00800080) >> 8) & 0x00FF00FF;
    uint32_t alphaGreen = ((under >> 8) & 0x00FF00FF) * through;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00FF00FF) + 0x00800080) & 0xFF00FF00;
    return over + (alphaGreen | redBlue);
}

// A row of letters laid under a row of copies: their coverages (the alpha of
// `pixels`, `count` of them from the row's start) in the colours of the
// table.
struct LettersUnder
{
    const QRgb* pixels = nullptr;
    int count = 0;
    const QRgb* colored = nullptr;

    QRgb under(QRgb over, int x) const
    {
        if (x >= count)
            return over;
        const uint32_t a = pixels[x] >> 24;
        return a == 0 ? over : laidOver(over, colored[a]);
    }
};

// The colours of the levels of `count` sums, with the letters under them
// where the copies let them through. Nearly all of the sums lie where no
// copy reaches or where one covers the pixel fully: each block of them gets
// one of those two colours by vector comparisons, and the few sums between
// are looked up after. Where no copy reaches, the letters (one of the
// copies) have no ink either.
VECTOR_CLONES
void colourLevels(const LevelTable& table, const float* sums, int count, const QRgb* colored, QRgb* out,
                  const LettersUnder& letters)
{
    using Ints = int32_t __attribute__((vector_size(32)));
    constexpr int Lanes = int(sizeof(Ints) / sizeof(int32_t));
    const LevelTable::Bucket* buckets = table.buckets();
    const uint32_t topBits = table.topBits();
    // On the bit patterns of the sums (none is negative, so each is below
    // 2³¹): zero is all bits clear, and the order is that of the sums.
    const Ints top = Ints{} + int32_t(topBits);
    const Ints clearColour = Ints{} + int32_t(colored[0]);
    const Ints fullColour = Ints{} + int32_t(colored[255]);
    int x = 0;
    for (; x + Lanes <= count; x += Lanes) {
        Ints bits;
        std::memcpy(&bits, sums + x, sizeof bits);
        const Ints full = bits >= top;
        const Ints between = ~full & (bits != 0);
        const Ints picked = (full & fullColour) | (~full & clearColour);
        std::memcpy(out + x, &picked, sizeof picked);
        uint64_t any[Lanes / 2];
        std::memcpy(any, &between, sizeof any);
        if ((any[0] | any[1] | any[2] | any[3]) == 0)
            continue;
        for (int i = 0; i < Lanes; ++i)
            if (between[i])
                out[x + i] = letters.under(colored[levelOf(buckets, topBits, uint32_t(bits[i]))], x + i);
    }
    for (; x < count; ++x)
        out[x] = letters.under(colored[levelOf(buckets, topBits, std::bit_cast<uint32_t>(sums[x]))], x);
}

void drawEachOnce(Canvas& canvas, const QString& text, const PreviewRuns& xs, const PreviewRuns& ys)
{
    for (const PreviewRun& y : ys)
        for (const PreviewRun& x : xs)
            canvas.textOut(x.coordinate, y.coordinate, text);
}

// The smallest rectangle holding every inked pixel of the mask; empty when
// nothing is inked. A transparent premultiplied pixel is all zero.
VECTOR_CLONES
QRect inkedArea(const QImage& mask)
{
    const int width = mask.width();
    const int height = mask.height();
    int left = width;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        const QRgb* end = line + width;
        // Most rows are blank: told by one pass of vector code.
        QRgb any = 0;
        for (int x = 0; x < width; ++x)
            any |= line[x];
        if (any == 0)
            continue;
        const QRgb* first = std::find_if(line, end, [](QRgb p) { return p != 0; });
        const QRgb* last = end - 1;
        while (*last == 0)
            --last;
        left = std::min(left, int(first - line));
        right = std::max(right, int(last - line));
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// out[x] = Σ weights[k] · sources[k][x] for x < count, the sum taken in the
// order of k from zero, each product and each sum rounded: what adding each
// source in turn to a row of zeros gives, to the last bit, but with the sums
// kept in registers, blocks of 32 at a time: the loop the combining spends
// its time in.
VECTOR_CLONES
void weightedSum(float* __restrict out, const float* const* sources, const float* weights, int terms,
                 int count)
{
    using Floats = float __attribute__((vector_size(32)));
    constexpr int Lanes = int(sizeof(Floats) / sizeof(float));
    // Added to, through memory: a vector returned by value would change
    // the calling convention between the two versions.
    const auto addProduct = [](Floats& sum, float w, const float* p) {
        Floats v;
        std::memcpy(&v, p, sizeof v);
        sum += w * v;
    };
    int x = 0;
    for (; x + 4 * Lanes <= count; x += 4 * Lanes) {
        Floats a0{}, a1{}, a2{}, a3{};
        for (int k = 0; k < terms; ++k) {
            const float* in = sources[k] + x;
            const float w = weights[k];
            addProduct(a0, w, in);
            addProduct(a1, w, in + Lanes);
            addProduct(a2, w, in + 2 * Lanes);
            addProduct(a3, w, in + 3 * Lanes);
        }
        std::memcpy(out + x, &a0, sizeof a0);
        std::memcpy(out + x + Lanes, &a1, sizeof a1);
        std::memcpy(out + x + 2 * Lanes, &a2, sizeof a2);
        std::memcpy(out + x + 3 * Lanes, &a3, sizeof a3);
    }
    for (; x + Lanes <= count; x += Lanes) {
        Floats a0{};
        for (int k = 0; k < terms; ++k)
            addProduct(a0, weights[k], sources[k] + x);
        std::memcpy(out + x, &a0, sizeof a0);
    }
    for (; x < count; ++x) {
        float sum = 0.0f;
        for (int k = 0; k < terms; ++k)
            sum += weights[k] * sources[k][x];
        out[x] = sum;
    }
}

// The device rows a drawing on the target can change, [first, last): those
// of its device within its clip. The preview draws its whole box; a large
// export draws a band of rows at a time, and what lies outside the band is
// neither summed nor drawn.
struct Rows
{
    int first = 0;
    int last = 0;

    bool isEmpty() const { return first >= last; }
};

Rows visibleRows(const QPainter& target)
{
    const QPaintDevice* device = target.device();
    if (!device)
        return {std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2};
    const qreal ratio = device->devicePixelRatio();
    // On a plain pixel grid: the world transform is a translation.
    const qreal dy = target.worldTransform().dy();
    qreal top = -dy;
    qreal bottom = device->height() / ratio - dy;
    if (target.hasClipping()) {
        const QRectF clip = target.clipBoundingRect();
        top = std::max(top, clip.top());
        bottom = std::min(bottom, clip.bottom());
    }
    return {int(std::floor(top * ratio)), int(std::ceil(bottom * ratio))};
}

// The text once, white on transparent, in the target's own device pixels so
// that a high-density preview keeps its sharp edges, with room for
// overhangs; ink is the part of it that is inked. The mask may hold only the
// rows from firstRow of that picture on, those a drawing reaches: row and
// ink count from the top of the whole picture.
struct LetterImage
{
    QImage mask;
    int margin = 0;
    qreal ratio = 1;
    int firstRow = 0;
    QRect ink;
    // What the picture is kept by; empty when it is not kept.
    QByteArray key;

    // Where the mask's inked top-left pixel goes for a text cell at `at`.
    QPointF origin(QPoint at) const
    {
        return QPointF(at.x() - margin + ink.left() / ratio, at.y() - margin + ink.top() / ratio);
    }

    const QRgb* row(int y) const { return reinterpret_cast<const QRgb*>(mask.constScanLine(y - firstRow)); }

    // The ink as a rectangle of the mask's pixels.
    QRectF inkInMask() const { return QRectF(ink.translated(0, -firstRow)); }
};

// The rows of the letters' picture [first, last) that the target shows when
// text cells are laid at the tops `cells` and copies reach `below` rows
// under them; all rows where the picture has more pixels than the sheet.
Rows rowsShown(const QPainter& target, qreal ratio, int margin, int height, std::initializer_list<int> cells,
               int below)
{
    if (ratio != 1)
        return {0, height};
    const Rows visible = visibleRows(target);
    Rows needed{height, 0};
    for (const int top : cells) {
        // Row m of the picture lies at device row top − margin + m.
        const int base = top - margin;
        needed.first = std::min(needed.first, visible.first - base - below);
        needed.last = std::max(needed.last, visible.last - base);
    }
    return {std::clamp(needed.first, 0, height), std::clamp(needed.last, 0, height)};
}

// The pictures of the lines a repaint draws, kept for the next: typing
// changes one line, and the others are drawn again as they were. Each of
// the two kinds holds the lines of a few previews of a large window.
constexpr qsizetype KeptBytes = 24 << 20;
constexpr qsizetype LargestKept = 6 << 20;

PictureCache<LetterImage>& keptLetters()
{
    static PictureCache<LetterImage> cache(KeptBytes, LargestKept);
    return cache;
}

PictureCache<QImage>& keptLayers()
{
    static PictureCache<QImage> cache(KeptBytes, LargestKept);
    return cache;
}

// Everything the letters' picture is made from.
QByteArray lettersKey(const Canvas& canvas, const QPainter& target, const QString& text, qreal ratio)
{
    const CanvasFont& font = canvas.font();
    PictureKey key;
    key << typeid(canvas).name() << text << font.name << int(font.style) << font.height << canvas.dpiX()
        << canvas.dpiY() << ratio << int(target.renderHints()) << canvas.repeatedText()
        << canvas.shapesOnce();
    return key.bytes();
}

qsizetype imageBytes(int width, int height)
{
    return qsizetype(width) * height * qsizetype(sizeof(QRgb));
}

LetterImage letterImage(Canvas& canvas, QPainter& target, const QString& text,
                        std::initializer_list<int> cells, int below)
{
    LetterImage letters;
    letters.ratio = target.device() ? target.device()->devicePixelRatio() : 1.0;
    const auto device = [&letters](int logical) { return int(std::lround(logical * letters.ratio)); };
    // Glyphs reach a little beyond their cell (slanted, accented); half a
    // cell around it is room enough.
    const int textHeight = canvas.textHeight(text);
    letters.margin = std::max(4, textHeight / 2);
    const int width = device(canvas.textWidth(text) + 2 * letters.margin);
    const int height = device(textHeight + 2 * letters.margin);
    Rows rows = rowsShown(target, letters.ratio, letters.margin, height, cells, below);
    if (rows.isEmpty())
        return letters;
    // A picture small enough to keep is kept from its second making on, and
    // then made whole: it serves wherever the line lies, and every band of a
    // large export. Its layers are kept with it.
    if (keptLetters().keeps(imageBytes(width, height))) {
        QByteArray key = lettersKey(canvas, target, text, letters.ratio);
        if (std::optional<LetterImage> kept = keptLetters().find(key))
            return *kept;
        if (keptLetters().madeBefore(key)) {
            rows = {0, height};
            letters.key = std::move(key);
        }
    }
    letters.firstRow = rows.first;
    letters.mask = LargeImage(QSize(width, rows.last - rows.first), QImage::Format_ARGB32_Premultiplied);
    letters.mask.setDevicePixelRatio(letters.ratio);
    letters.mask.fill(Qt::transparent);
    const ColorValue color = canvas.font().color;
    {
        QPainter painter(&letters.mask);
        painter.setRenderHints(target.renderHints());
        // Only on the plain grid does the mask start below the top.
        painter.translate(0, -rows.first);
        canvas.setPainter(&painter);
        canvas.setFontColor(0x00FFFFFF);
        canvas.textOut(letters.margin, letters.margin, text);
        canvas.setPainter(&target);
        canvas.setFontColor(color);
    }
    letters.ink = inkedArea(letters.mask).translated(0, rows.first);
    if (!letters.key.isEmpty())
        keptLetters().insert(letters.key, letters, letters.mask.sizeInBytes());
    return letters;
}

// The colour at each of the 256 coverages, premultiplied: at coverage a
// each channel c becomes ⌊c · a / 255⌋.
std::array<QRgb, 256> coloredCoverages(ColorValue color)
{
    const QColor c = toQColor(color);
    const int red = c.red();
    const int green = c.green();
    const int blue = c.blue();
    std::array<QRgb, 256> colored{};
    for (int a = 0; a < 256; ++a)
        colored[size_t(a)] = qRgba(red * a / 255, green * a / 255, blue * a / 255, a);
    return colored;
}

// Whether a result laid from `origin` lies on the sheet's own pixels: one
// device pixel a pixel, at a whole pixel.
bool onSheetPixels(const LetterImage& letters, QPointF origin)
{
    return letters.ratio == 1 && origin == origin.toPoint();
}

// The rows of the image a result of `height` rows is laid from at `origin`.
// On the sheet's own pixels it is laid in bands of rows, one image used
// again for each: a large sheet needs no image of its full size.
int bandRows(const LetterImage& letters, QPointF origin, int height)
{
    return onSheetPixels(letters, origin) ? std::min(height, 64) : height;
}

// The rows [first, last) of a result of `height` rows laid from `origin`
// that the target shows: on the sheet's own pixels those within its
// visible rows.
Rows resultRows(const QPainter& target, const LetterImage& letters, QPointF origin, int height)
{
    if (!onSheetPixels(letters, origin))
        return {0, height};
    const Rows visible = visibleRows(target);
    const int top = origin.toPoint().y();
    return {std::clamp(visible.first - top, 0, height), std::clamp(visible.last - top, 0, height)};
}

// A layer of `width` × `height` device pixels laid from `origin`: the rows
// of it the target shows, the rows made at a time, and the key it is kept
// by, empty unless every row is shown and the layer is small enough.
struct Layer
{
    QPointF origin;
    int width = 0;
    int height = 0;
    Rows shown;
    int band = 0;
    QByteArray key;
};

Layer layerOf(const QPainter& target, const LetterImage& letters, QPointF origin, int width, int height,
              QByteArray key)
{
    Layer layer{origin, width, height, resultRows(target, letters, origin, height), 0, std::move(key)};
    const bool whole = layer.shown.first == 0 && layer.shown.last == height;
    if (!whole || !keptLayers().keeps(imageBytes(width, height)))
        layer.key.clear();
    // A kept layer is made whole, in one image.
    layer.band = layer.key.isEmpty() ? bandRows(letters, origin, height) : height;
    return layer;
}

// Draws the layer as it was kept, if it was.
bool drawKept(QPainter& target, const Layer& layer)
{
    if (layer.key.isEmpty())
        return false;
    const std::optional<QImage> kept = keptLayers().find(layer.key);
    if (!kept)
        return false;
    target.drawImage(layer.origin, *kept, QRectF(0, 0, layer.width, layer.height));
    return true;
}

void keepLayer(const Layer& layer, const QImage& image)
{
    if (!layer.key.isEmpty())
        keptLayers().insert(layer.key, image, image.sizeInBytes());
}

// The key of a layer of the copies of the letters in a colour, by the
// copies' steps from the first and whether the letters lie under them.
QByteArray layerKey(const LetterImage& letters, QRgb colour, const PreviewRuns& xs, const PreviewRuns& ys,
                    bool withLetters)
{
    if (letters.key.isEmpty())
        return {};
    PictureKey key;
    key << "layer" << colour << xs.size() << ys.size() << withLetters;
    for (const PreviewRuns* runs : {&xs, &ys})
        for (const PreviewRun& run : *runs)
            key << run.coordinate - runs->first().coordinate << run.copies;
    return letters.key + key.bytes();
}

// The copies of the letters at every x with every y of the runs, in a colour;
// with `withLetters`, over the letters laid once at the first x and y, as an
// outlined letter draws them. Laid in the one layer with the copies, the
// letters cost no layer of their own: the pixels are those of the two
// layers blended in turn, but for the rounding of one blending.
void layCopies(QPainter& target, const LetterImage& letters, const PreviewRuns& xs, const PreviewRuns& ys,
               const std::array<QRgb, 256>& colored, bool withLetters = false)
{
    if (letters.ink.isEmpty())
        return;
    const auto device = [&letters](int logical) { return int(std::lround(logical * letters.ratio)); };
    const int width = letters.ink.width();
    const int height = letters.ink.height();
    const int x0 = xs.first().coordinate;
    const int y0 = ys.first().coordinate;
    const int outWidth = width + device(xs.last().coordinate - x0);
    const int outHeight = height + device(ys.last().coordinate - y0);
    const Layer layer = layerOf(target, letters, letters.origin(QPoint(x0, y0)), outWidth, outHeight,
                                layerKey(letters, colored[255], xs, ys, withLetters));
    if (drawKept(target, layer))
        return;
    const std::array<float, 256>& opacity = opacityTable();

    // Across: every row of the letters at each x of the runs. Only the part
    // of a row from its first inked pixel to its last is summed (elsewhere
    // every sum stays zero); spans[y] is that part of the result, and blank
    // rows have none. The row is held between zeros as far as the runs
    // reach, so that every run adds to every sum of the part, most of them
    // a zero, which changes no sum. A row is summed just before the rows
    // down first need it, into a ring of as many rows as the runs down
    // reach: a few rows that stay in the cache, not a copy of the letters.
    const int reach = device(xs.last().coordinate - x0);
    std::vector<float> padded(size_t(width) + 2 * size_t(reach), 0.0f);
    float* const row = padded.data() + reach;
    QVarLengthArray<const float*, 64> acrossSources;
    QVarLengthArray<float, 64> acrossWeights;
    for (const PreviewRun& run : xs) {
        acrossSources.append(row - device(run.coordinate - x0));
        acrossWeights.append(float(run.copies));
    }
    const int ringRows = device(ys.last().coordinate - y0) + 1;
    std::vector<float> ring(size_t(outWidth) * size_t(ringRows));
    const auto across = [&](int y) { return ring.data() + size_t(y % ringRows) * outWidth; };
    std::vector<std::pair<int, int>> spans(size_t(height), {0, -1});
    const auto sumAcross = [&](int y) {
        const QRgb* line = letters.row(letters.ink.top() + y) + letters.ink.left();
        int first = 0;
        while (first < width && qAlpha(line[first]) == 0)
            ++first;
        if (first == width)
            return;
        int last = width - 1;
        while (qAlpha(line[last]) == 0)
            --last;
        for (int x = first; x <= last; ++x)
            row[x] = opacity[size_t(qAlpha(line[x]))];
        float* out = across(y);
        spans[size_t(y)] = {first, last + reach};
        // The rest of the row is zero: the sums down read it whole.
        std::fill(out, out + first, 0.0f);
        std::fill(out + last + reach + 1, out + outWidth, 0.0f);
        QVarLengthArray<const float*, 64> from;
        for (const float* source : acrossSources)
            from.append(source + first);
        weightedSum(out + first, from.data(), acrossWeights.data(), int(acrossWeights.size()),
                    last + reach - first + 1);
        std::fill(row + first, row + last + 1, 0.0f);
    };
    // Down: those rows at each y of the runs, one row of the result at a
    // time (it stays in the cache), then its coverage levels.
    const LevelTable& levels = levelTable();
    const Rows shown = layer.shown;
    const int band = layer.band;
    // The first row shown needs the rows of the letters as far up as the
    // runs reach.
    int summed = std::max(0, shown.first - (ringRows - 1));
    QImage image(outWidth, band, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(letters.ratio);
    std::vector<float> total(size_t(outWidth), 0.0f);
    QVarLengthArray<const float*, 64> sources;
    QVarLengthArray<float, 64> weights;
    for (int top = shown.first; top < shown.last; top += band) {
        const int rows = std::min(band, shown.last - top);
        for (int y = top; y < top + rows; ++y) {
            // The rows of the runs that hold ink, in the runs' order; the
            // sums are taken where any of them has its part.
            for (; summed <= std::min(y, height - 1); ++summed)
                sumAcross(summed);
            sources.clear();
            weights.clear();
            int first = outWidth;
            int last = -1;
            for (const PreviewRun& run : ys) {
                const int source = y - device(run.coordinate - y0);
                if (source < 0 || source >= height)
                    continue;
                const auto [from, to] = spans[size_t(source)];
                if (from > to)
                    continue;
                first = std::min(first, from);
                last = std::max(last, to);
                sources.append(across(source));
                weights.append(float(run.copies));
            }
            std::fill(total.begin(), total.end(), 0.0f);
            if (first <= last) {
                for (const float*& source : sources)
                    source += first;
                weightedSum(total.data() + first, sources.data(), weights.data(), int(weights.size()),
                            last - first + 1);
            }
            LettersUnder under;
            if (withLetters && y < height)
                under = {letters.row(letters.ink.top() + y) + letters.ink.left(), width, colored.data()};
            colourLevels(levels, total.data(), outWidth, colored.data(),
                         reinterpret_cast<QRgb*>(image.scanLine(y - top)), under);
        }
        target.drawImage(layer.origin + QPointF(0, top), image, QRectF(0, 0, outWidth, rows));
    }
    keepLayer(layer, image);
}

// Whether the letters can be laid on the target's pixel grid as images.
bool onPixelGrid(const QPainter* target)
{
    return target && target->worldTransform().type() <= QTransform::TxTranslate;
}

} // namespace

void DrawTextCopies(Canvas& canvas, const QString& text, const PreviewRuns& xs, const PreviewRuns& ys)
{
    if (xs.isEmpty() || ys.isEmpty() || text.isEmpty())
        return;
    QPainter* target = canvas.painter();
    // Without a plain pixel grid to lay the letters on, each place is drawn once.
    if (!onPixelGrid(target)) {
        drawEachOnce(canvas, text, xs, ys);
        return;
    }
    const int below = ys.last().coordinate - ys.first().coordinate;
    layCopies(*target, letterImage(canvas, *target, text, {ys.first().coordinate}, below), xs, ys,
              coloredCoverages(canvas.font().color));
}

void ForgetOutlinedPictures()
{
    keptLetters().clear();
    keptLayers().clear();
}

void DrawOutlinedText(Canvas& canvas, const QString& text, QPoint letter, const PreviewRuns& xs,
                      const PreviewRuns& ys, QPoint centre)
{
    constexpr ColorValue White = 0x00FFFFFF;
    QPainter* target = canvas.painter();
    if (!onPixelGrid(target) || text.isEmpty()) {
        canvas.textOut(letter.x(), letter.y(), text);
        drawEachOnce(canvas, text, xs, ys);
        canvas.setFontColor(White);
        canvas.textOut(centre.x(), centre.y(), text);
        return;
    }
    const std::array<QRgb, 256> colored = coloredCoverages(canvas.font().color);
    const bool copies = !xs.isEmpty() && !ys.isEmpty();
    const int copiesTop = copies ? ys.first().coordinate : letter.y();
    const int below = copies ? ys.last().coordinate - copiesTop : 0;
    const LetterImage letters
        = letterImage(canvas, *target, text, {letter.y(), copiesTop, centre.y()}, below);
    // The letter lies under the first copy: laid with the copies.
    if (copies && letter == QPoint(xs.first().coordinate, ys.first().coordinate)) {
        layCopies(*target, letters, xs, ys, colored, true);
    } else {
        // Elsewhere the letter is a copy of its own.
        layCopies(*target, letters, {{letter.x(), 1}}, {{letter.y(), 1}}, colored);
        if (copies)
            layCopies(*target, letters, xs, ys, colored);
    }
    canvas.setFontColor(White);
    // The letters' image is white already.
    if (!letters.ink.isEmpty())
        target->drawImage(letters.origin(centre), letters.mask, letters.inkInMask());
}
