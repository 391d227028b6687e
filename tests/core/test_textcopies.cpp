#include "platform/canvas.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A vector device, as printers and PDF are to Qt: it is handed text items and
// paths, not pixels. It fills every path into a picture, with the painter's
// transform and without antialiasing (so that overlapping fills cover what
// their union covers), and counts the text items it is given.
class VectorEngine : public QPaintEngine
{
public:
    explicit VectorEngine(QImage& picture)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_picture(picture)
    { }

    bool begin(QPaintDevice*) override
    {
        m_painter.begin(&m_picture);
        return true;
    }
    bool end() override { return m_painter.end(); }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
    }
    void drawPath(const QPainterPath& path) override
    {
        m_painter.setTransform(m_transform);
        m_painter.fillPath(path, m_brush);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        ++textItems;
        QPaintEngine::drawTextItem(p, item);
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        drawPath(path);
    }

    int textItems = 0;

private:
    QImage& m_picture;
    QPainter m_painter;
    QTransform m_transform;
    QBrush m_brush;
};

class VectorDevice : public QPaintDevice
{
public:
    explicit VectorDevice(QSize size)
        : picture(size, QImage::Format_RGB32)
        , engine(picture)
    {
        picture.fill(Qt::white);
    }
    QPaintEngine* paintEngine() const override { return const_cast<VectorEngine*>(&engine); }

    QImage picture;
    VectorEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return picture.width();
        case PdmHeight:
            return picture.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 600;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0;
        case PdmWidthMM:
            return picture.width() * 254 / 6000;
        case PdmHeightMM:
            return picture.height() * 254 / 6000;
        }
        return 0;
    }
};

// What the canvas draws on a vector device, one copy at a time or all at once.
struct Drawn
{
    QImage picture;
    int textItems = 0;
};

Drawn drawCopies(const CanvasFont& font, const QString& text, int across, int down, bool together,
                 int dpiX = 600)
{
    VectorDevice device(QSize(900, 300));
    {
        QPainter painter(&device);
        painter.translate(7, 5);
        Canvas canvas(dpiX, 600);
        canvas.setPainter(&painter);
        canvas.setFont(font);
        canvas.setRepeatedText(true);
        if (together) {
            canvas.textOutCopies(20, 30, text, across, down);
        } else {
            for (int j = 0; j < down; ++j)
                for (int i = 0; i < across; ++i)
                    canvas.textOut(20 + i, 30 + j, text);
        }
        canvas.setPainter(nullptr);
    }
    return {device.picture, device.engine.textItems};
}

} // namespace

// On printers and PDF the copies of an outlined line are a few text items per
// face (one for a narrow outline), not one per copy, and they cover what the
// copies drawn one by one cover.
TEST(TextOutCopies, OnVectorDevicesDrawsWhatEachCopyDrawsInFewItems)
{
    struct Case
    {
        const char* name;
        FontStyles style;
        QString text;
        int across;
        int down;
        int height;
        int dpiX = 600;
        int items = 2; // at most: IPAGothic draws Latin letters too
    };
    const Case cases[] = {
        {"Japanese and Latin letters", {}, QStringLiteral("本日 Sale"), 6, 4, -120},
        {"bold", FontStyle::Bold, QStringLiteral("本日 Sale"), 5, 5, -120},
        {"underlined", FontStyle::Underline, QStringLiteral("休業"), 4, 6, -120},
        {"a cell height", {}, QStringLiteral("本"), 3, 2, 150},
        {"one copy", {}, QStringLiteral("本"), 1, 1, -120},
        {"pixels half as wide as high", {}, QStringLiteral("本日"), 5, 3, -120, 1200},
        {"a wide outline", {}, QStringLiteral("本日"), 40, 40, -120, 600, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CanvasFont font{QStringLiteral("IPAGothic"), c.style, 0x00000000, c.height};
        const Drawn each = drawCopies(font, c.text, c.across, c.down, false, c.dpiX);
        const Drawn together = drawCopies(font, c.text, c.across, c.down, true, c.dpiX);
        EXPECT_EQ(each.textItems % (c.across * c.down), 0);
        EXPECT_LE(together.textItems, c.items);
        EXPECT_GE(together.textItems, 1);
        int inked = 0;
        int differing = 0;
        for (int y = 0; y < each.picture.height(); ++y)
            for (int x = 0; x < each.picture.width(); ++x) {
                inked += each.picture.pixel(x, y) != qRgb(255, 255, 255);
                differing += each.picture.pixel(x, y) != together.picture.pixel(x, y);
            }
        EXPECT_GT(inked, 500);
        // A scaled em (a cell height, pixels that are not square) puts the
        // offsets through the scale and back: an edge pixel may fall the
        // other way.
        EXPECT_LE(differing, c.height > 0 || c.dpiX != 600 ? inked / 1000 : 0);
    }
}

// A vertical face and images keep the copies as separate text outputs: they
// are drawn exactly as textOut draws them.
TEST(TextOutCopies, ElsewhereDrawsEachCopy)
{
    for (const QString& name : {QStringLiteral("@IPAGothic"), QStringLiteral("IPAGothic")}) {
        SCOPED_TRACE(name.toStdString());
        const CanvasFont font{name, {}, 0x00000000, -60};
        if (name.startsWith(QLatin1Char('@'))) {
            const Drawn each = drawCopies(font, QStringLiteral("本日"), 3, 2, false);
            const Drawn together = drawCopies(font, QStringLiteral("本日"), 3, 2, true);
            EXPECT_EQ(together.textItems, each.textItems);
            EXPECT_EQ(together.picture, each.picture);
            continue;
        }
        QImage each(300, 120, QImage::Format_RGB32);
        each.fill(Qt::white);
        QImage together = each;
        for (QImage* image : {&each, &together}) {
            QPainter painter(image);
            Canvas canvas(96, 96);
            canvas.setPainter(&painter);
            canvas.setFont(font);
            if (image == &together) {
                canvas.textOutCopies(10, 10, QStringLiteral("本日"), 3, 2);
            } else {
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 3; ++i)
                        canvas.textOut(10 + i, 10 + j, QStringLiteral("本日"));
            }
            canvas.setPainter(nullptr);
        }
        EXPECT_EQ(together, each);
    }
}
