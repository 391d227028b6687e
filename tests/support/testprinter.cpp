/*
 * Keeps a whole printer in memory: settable metrics in a map, and one image that a job paints on
 * through a QPainter. beginDoc makes image and painter and lends the painter to the canvas,
 * newPage reports the finished page and wipes the same image, and endDoc or abort take the painter
 * back before destroying it. The page methods return early while no job runs.
 */
#include "tests/support/testprinter.h"

#include <algorithm>
#include <utility>

TestPrinter::TestPrinter()
    : m_canvas(std::make_unique<Canvas>(600, 600))
{
    setA4At600();
}

TestPrinter::~TestPrinter()
{
    if (m_painter)
        m_painter->end();
}

void TestPrinter::setDeviceCap(DeviceCap cap, std::optional<int> value)
{
    m_caps[cap] = value;
    // The canvas takes both resolutions at once, so a change to one passes on the stored other; a
    // cap that is unset or nullopt counts as 0. While setSheet(600, ...) runs on a fresh printer,
    // the canvas is briefly at 600 × 0.
    if (cap == DeviceCap::LogPixelsX || cap == DeviceCap::LogPixelsY)
        m_canvas->setResolution(m_caps.value(DeviceCap::LogPixelsX).value_or(0),
                                m_caps.value(DeviceCap::LogPixelsY).value_or(0));
}

void TestPrinter::setPageSize(int width, int height)
{
    m_pageWidth = width;
    m_pageHeight = height;
}

void TestPrinter::setSheet(int dpi, int physWidth, int physHeight, int offsetX, int offsetY, int pageWidth,
                           int pageHeight)
{
    setDeviceCap(DeviceCap::LogPixelsX, dpi);
    setDeviceCap(DeviceCap::LogPixelsY, dpi);
    setDeviceCap(DeviceCap::PhysicalWidth, physWidth);
    setDeviceCap(DeviceCap::PhysicalHeight, physHeight);
    setDeviceCap(DeviceCap::PhysicalOffsetX, offsetX);
    setDeviceCap(DeviceCap::PhysicalOffsetY, offsetY);
    setPageSize(pageWidth, pageHeight);
}

void TestPrinter::setA4At600()
{
    // A4 is 210 × 297 mm: 4960 × 7016 pixels at 600 dpi as drivers round it.
    if (m_orientation == QPageLayout::Portrait)
        setSheet(600, 4960, 7016, 0, 0, 4960, 7016);
    else
        setSheet(600, 7016, 4960, 0, 0, 7016, 4960);
    // setSheet leaves the paper code alone, so it is set here.
    m_paperSize = 9;
}

void TestPrinter::setPrinterNames(const QStringList& names, int defaultIndex)
{
    m_names = names;
    m_defaultIndex = defaultIndex;
    m_index = defaultIndex;
}

void TestPrinter::refreshPrinters()
{
    ++m_refreshes;
    if (!m_queuedNames)
        return;
    // The name is taken before the list is replaced, since the index means nothing in the new one.
    // With A, B, C and C current, a new list C, A moves the index from 2 to 0; a name no longer
    // listed gives way to the clamped default.
    const QString current = m_names.value(m_index);
    m_names = *m_queuedNames;
    m_defaultIndex = std::clamp(m_defaultIndex, 0, std::max(0, int(m_names.size()) - 1));
    const qsizetype kept = m_names.indexOf(current);
    m_index = kept >= 0 ? int(kept) : m_defaultIndex;
}

void TestPrinter::setPrinterIndex(int index)
{
    const bool listed = index >= 0 && index < m_names.size();
    // -1 asks for the default printer and is no refusal; other unlisted indexes also end at the
    // default but are reported as refused.
    m_choiceRefused = !listed && index != -1;
    m_index = listed ? index : m_defaultIndex;
}

std::optional<int> TestPrinter::deviceCaps(DeviceCap cap) const
{
    return m_caps.value(cap, std::nullopt);
}

void TestPrinter::swapAxes()
{
    auto swapCaps = [this](DeviceCap a, DeviceCap b) {
        const auto va = m_caps.value(a, std::nullopt);
        m_caps[a] = m_caps.value(b, std::nullopt);
        m_caps[b] = va;
    };
    swapCaps(DeviceCap::PhysicalWidth, DeviceCap::PhysicalHeight);
    swapCaps(DeviceCap::PhysicalOffsetX, DeviceCap::PhysicalOffsetY);
    std::swap(m_pageWidth, m_pageHeight);
}

void TestPrinter::setOrientation(QPageLayout::Orientation orientation)
{
    // Without this return, setting the same orientation twice would swap the axes back.
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    swapAxes();
}

bool TestPrinter::setPaperSize(int code)
{
    if (code < 1)
        return false;
    m_paperSize = code;
    return true;
}

bool TestPrinter::beginDoc(const QString& title)
{
    // A refused job returns before anything is touched, so the title, page and counts of the last
    // job stay.
    if (!m_beginError.isEmpty()) {
        m_lastError = m_beginError;
        return false;
    }
    m_title = title;
    m_pages = 1;
    // An image of zero width or height can't be painted on, hence at least one pixel each way.
    m_page = QImage(std::max(1, m_pageWidth), std::max(1, m_pageHeight), QImage::Format_RGB32);
    m_page.fill(Qt::white);
    m_painter = std::make_unique<QPainter>(&m_page);
    m_canvas->setPainter(m_painter.get());
    m_printing = true;
    return true;
}

bool TestPrinter::newPage()
{
    if (!m_printing)
        return false;
    // Called before the count goes up and the image is wiped, so the callback gets the finished
    // page under its own number.
    if (onPageFinished)
        onPageFinished(m_page, m_pages);
    ++m_pages;
    m_page.fill(Qt::white);
    return true;
}

bool TestPrinter::endDoc()
{
    if (!m_printing)
        return false;
    // The canvas lets go of the painter first; otherwise it would keep a pointer to a destroyed
    // one.
    m_canvas->setPainter(nullptr);
    m_painter->end();
    m_painter.reset();
    m_printing = false;
    ++m_completed;
    if (onPageFinished)
        onPageFinished(m_page, m_pages);
    return true;
}

void TestPrinter::abort()
{
    if (!m_printing)
        return;
    m_canvas->setPainter(nullptr);
    m_painter->end();
    m_painter.reset();
    // An aborted job leaves a white page and doesn't report it to onPageFinished.
    m_page.fill(Qt::white);
    m_printing = false;
    ++m_aborted;
}

void TestPrinter::setCanvas(std::unique_ptr<Canvas> canvas)
{
    const int dpiX = m_canvas->dpiX();
    const int dpiY = m_canvas->dpiY();
    m_canvas = std::move(canvas);
    m_canvas->setResolution(dpiX, dpiY);
    // A canvas replaced during a job goes on painting the same page; outside a job the painter is
    // null.
    m_canvas->setPainter(m_painter.get());
}
