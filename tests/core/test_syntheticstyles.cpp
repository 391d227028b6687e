#include "platform/canvas.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <cmath>
#include <gtest/gtest.h>

// Bold and italic of faces that have neither (the Japanese faces), on images:
// the look must not change with the size of the letters.

namespace {

const QString gothic = QStringLiteral("ＭＳ ゴシック");
const QString mincho = QStringLiteral("ＭＳ 明朝");

QImage draw(const QString& face, FontStyles style, int em, const QString& text)
{
    Canvas canvas(600, 600);
    canvas.setFont(CanvasFont{face, style, 0, -em});
    QImage image(canvas.textWidth(text) + em, canvas.textHeight(text) + em / 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    canvas.setPainter(&painter);
    canvas.textOut(em / 4, em / 4, text);
    painter.end();
    return image;
}

// The same text recorded on a device that keeps drawing commands, as a PDF
// printer does, then played back on an image.
QImage drawRecorded(const QString& face, FontStyles style, int em, const QString& text)
{
    Canvas canvas(600, 600);
    canvas.setFont(CanvasFont{face, style, 0, -em});
    QPicture picture;
    {
        QPainter recorder(&picture);
        canvas.setPainter(&recorder);
        canvas.textOut(em / 4, em / 4, text);
    }
    QImage image(canvas.textWidth(text) + em, canvas.textHeight(text) + em / 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    return image;
}

// A vector device, as a printer is, that counts how the text reaches it: as
// text, or as filled outlines.
class CountingEngine : public QPaintEngine
{
public:
    CountingEngine()
        : QPaintEngine(AllFeatures)
    { }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawPath(const QPainterPath&) override { ++paths; }
    void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
    Type type() const override { return User; }

    int paths = 0;
    int texts = 0;
};

class CountingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable CountingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 5000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 600;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }
};

double inkOf(QRgb pixel)
{
    return (255 - qGray(pixel)) / 255.0;
}

double totalInk(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += inkOf(image.pixel(x, y));
    return sum;
}

double boldRatio(const QString& face, int em, const QString& text)
{
    return totalInk(draw(face, FontStyle::Bold, em, text)) / totalInk(draw(face, {}, em, text));
}

// How far right the ink's centre lies in the top half of the inked rows
// compared with the bottom half, in ems.
double lean(const QImage& image, int em)
{
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (inkOf(image.pixel(x, y)) > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const int middle = (top + bottom) / 2;
    double weight[2] = {0, 0};
    double moment[2] = {0, 0};
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double ink = inkOf(image.pixel(x, y));
            weight[y > middle] += ink;
            moment[y > middle] += ink * x;
        }
    return (moment[0] / weight[0] - moment[1] / weight[1]) / em;
}

// The columns where runs of inked columns begin.
QList<int> inkStarts(const QImage& image)
{
    QList<int> starts;
    bool inked = false;
    for (int x = 0; x < image.width(); ++x) {
        bool column = false;
        for (int y = 0; y < image.height() && !column; ++y)
            column = inkOf(image.pixel(x, y)) > 0.5;
        if (column && !inked)
            starts.append(x);
        inked = column;
    }
    return starts;
}

} // namespace

TEST(SyntheticStyles, BoldIsAsHeavyForLargeLettersAsForSmallOnes)
{
    // Below 64 pixels Qt emboldens the glyph images itself.
    struct Case
    {
        QString face;
        QString text;
    } cases[] = {
        {gothic, QStringLiteral("本日休業")},
        {gothic, QStringLiteral("Closed")},
        {mincho, QStringLiteral("看板あ")},
        {QStringLiteral("@IPAGothic"), QStringLiteral("「本日」休業")},
        {QStringLiteral("@ＭＳ 明朝"), QStringLiteral("「本日」ABC")},
    };
    for (const Case& c : cases) {
        const double small = boldRatio(c.face, 40, c.text);
        EXPECT_GT(small, 1.08) << qPrintable(c.face) << " " << qPrintable(c.text);
        for (int em : {64, 200, 500}) {
            const double large = boldRatio(c.face, em, c.text);
            EXPECT_GT(large, 1.08) << qPrintable(c.face) << " " << qPrintable(c.text) << " " << em;
            EXPECT_NEAR(large, small, 0.04 * small)
                << qPrintable(c.face) << " " << qPrintable(c.text) << " " << em;
        }
    }
}

TEST(SyntheticStyles, ItalicLeansAtEverySize)
{
    const QString text = QStringLiteral("■");
    for (int em : {40, 200}) {
        const double upright = lean(draw(gothic, {}, em, text), em);
        const double boldUpright = lean(draw(gothic, FontStyle::Bold, em, text), em);
        EXPECT_NEAR(upright, 0, 0.01) << em;
        EXPECT_NEAR(boldUpright, 0, 0.02) << em;
        for (FontStyles style : {FontStyles(FontStyle::Italic), FontStyle::Bold | FontStyle::Italic}) {
            // Qt slants by about a fifth of the height; the halves' centres lie
            // about half the glyph's height apart.
            const double italic = lean(draw(gothic, style, em, text), em);
            EXPECT_GT(italic, 0.06) << em << " " << int(style);
            EXPECT_LT(italic, 0.14) << em << " " << int(style);
        }
    }
    EXPECT_NEAR(lean(draw(gothic, FontStyle::Italic, 200, text), 200),
                lean(draw(gothic, FontStyle::Italic, 40, text), 40), 0.01);
    EXPECT_NEAR(lean(draw(gothic, FontStyle::Bold | FontStyle::Italic, 200, text), 200),
                lean(draw(gothic, FontStyle::Bold | FontStyle::Italic, 40, text), 40), 0.01);
}

TEST(SyntheticStyles, BoldKeepsTheAdvancesAndTheLineWidensByItsInk)
{
    // The letters keep their places; the line is as wide as its ink grows at
    // its ends (turned, the first letter of a vertical line grows towards the
    // start).
    for (const auto& [face, ends] : {std::pair{gothic, 1}, std::pair{QStringLiteral("@IPAGothic"), 2}}) {
        for (int em : {40, 200}) {
            Canvas canvas(600, 600);
            canvas.setFont(CanvasFont{face, {}, 0, -em});
            const QString text = QStringLiteral("本日 Closed");
            const int width = canvas.textWidth(text);
            const int height = canvas.textHeight(text);
            canvas.setFontStyle(FontStyle::Bold);
            const double growth = em / 24.0 * ends;
            EXPECT_GE(canvas.textWidth(text), width + 0.8 * growth - 1) << qPrintable(face) << " " << em;
            EXPECT_LE(canvas.textWidth(text), width + 1.6 * growth + 1) << qPrintable(face) << " " << em;
            EXPECT_EQ(canvas.textHeight(text), height) << qPrintable(face) << " " << em;
        }
    }
    // Drawn, each square starts where it does in the regular weight: the
    // emboldening grows to the right.
    const QList<int> regular = inkStarts(draw(gothic, {}, 200, QStringLiteral("■■")));
    const QList<int> bold = inkStarts(draw(gothic, FontStyle::Bold, 200, QStringLiteral("■■")));
    ASSERT_EQ(regular.size(), 2);
    ASSERT_EQ(bold.size(), 2);
    EXPECT_NEAR(bold[0], regular[0], 1);
    EXPECT_NEAR(bold[1], regular[1], 1);
}

TEST(SyntheticStyles, PrintersGetTheBoldOfThePreview)
{
    for (const QString& face : {gothic, mincho, QStringLiteral("@IPAGothic")}) {
        const QString text = QStringLiteral("太字 Bold");
        const double onImage = totalInk(draw(face, FontStyle::Bold, 200, text));
        const double recorded = totalInk(drawRecorded(face, FontStyle::Bold, 200, text));
        EXPECT_GT(onImage, 1.08 * totalInk(draw(face, {}, 200, text))) << qPrintable(face);
        EXPECT_NEAR(recorded, onImage, 0.02 * onImage) << qPrintable(face);
    }
}

// Outline lettering draws its text thousands of times; as filled outlines
// every copy would be a full path for the printing system to work through.
TEST(SyntheticStyles, RepeatedBoldTextStaysTextOnPrinters)
{
    for (const QString& face : {gothic, QStringLiteral("@IPAGothic")}) {
        for (const bool repeated : {false, true}) {
            CountingDevice device;
            Canvas canvas(600, 600);
            canvas.setFont(CanvasFont{face, FontStyle::Bold, 0, -200});
            canvas.setRepeatedText(repeated);
            QPainter painter(&device);
            canvas.setPainter(&painter);
            canvas.textOut(10, 10, QStringLiteral("太字 Bold"));
            painter.end();
            EXPECT_GT(device.engine.texts, 0) << qPrintable(face);
            if (repeated)
                EXPECT_EQ(device.engine.paths, 0) << qPrintable(face);
            else
                EXPECT_GT(device.engine.paths, 0) << qPrintable(face);
        }
    }
}
