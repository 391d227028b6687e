#include "platform/canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <cmath>
#include <gtest/gtest.h>

// The "@" faces through the canvas, on IPAGothic: a monospaced Japanese face
// whose ascent is the top of its em box, so a full-width character's em box
// is the top em × em square of its cell.

namespace {

const QString vertical = QStringLiteral("@IPAGothic");
const QString plain = QStringLiteral("IPAGothic");

Canvas canvasFor(const QString& face, int em, FontStyles style = {})
{
    Canvas canvas(600, 600);
    canvas.setFont(CanvasFont{face, style, 0, -em});
    return canvas;
}

// The text drawn in black on white at the top-left of an image of its cell.
QImage draw(const QString& face, const QString& text, int em, FontStyles style = {})
{
    Canvas canvas = canvasFor(face, em, style);
    QImage image(std::max(1, canvas.textWidth(text)), canvas.textHeight(text),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    canvas.setPainter(&painter);
    canvas.textOut(0, 0, text);
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

QImage emSquare(const QImage& cell, int em)
{
    return cell.copy(0, 0, em, em);
}

QImage turnedCounterClockwise(const QImage& image)
{
    return image.transformed(QTransform().rotate(-90));
}

int ink(const QImage& image, int x, int y)
{
    return 255 - image.constScanLine(y)[x];
}

int inkAt(const QImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() ? ink(image, x, y) : 0;
}

// The share of pixels whose ink differs by more than a third of full black,
// b moved by (dx, dy): edges that antialias a little differently stay below
// it, a misplaced stroke does not.
double strongDifference(const QImage& a, const QImage& b, int dx = 0, int dy = 0)
{
    EXPECT_EQ(a.size(), b.size());
    if (a.size() != b.size())
        return 1.0;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(ink(a, x, y) - inkAt(b, x - dx, y - dy)) > 85;
    return double(count) / (a.width() * a.height());
}

// The same, for the best match within two pixels.
double nearDifference(const QImage& a, const QImage& b)
{
    double best = 1.0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            best = std::min(best, strongDifference(a, b, dx, dy));
    return best;
}

double totalInk(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += ink(image, x, y);
    return sum;
}

QPointF inkCentre(const QImage& image)
{
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int v = ink(image, x, y);
            sum += v;
            sx += v * (x + 0.5);
            sy += v * (y + 0.5);
        }
    return sum > 0 ? QPointF(sx / sum, sy / sum) : QPointF(-1, -1);
}

} // namespace

TEST(VerticalText, UprightCharactersAreThePlainGlyphsTurned)
{
    struct Case
    {
        const char* text;
        int em;
        FontStyles style;
        double tolerance;
    };
    const Case cases[] = {
        {"あ", 100, {}, 0.005},
        {"漢", 100, {}, 0.005},
        {"Ａ", 100, {}, 0.005}, // full-width Latin stands upright
        {"？", 100, {}, 0.005}, // no vertical form in this face: the glyph itself turned
        {"あ", 40, FontStyle::Italic, 0.005}, // slanted along its own stem
        // The renderer emboldens in device space, so a turned glyph grows a
        // little differently from the glyph drawn plain.
        {"あ", 40, FontStyle::Bold, 0.05},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(int(c.style));
        const QImage expected = turnedCounterClockwise(emSquare(draw(plain, text, c.em, c.style), c.em));
        // A turned bold glyph grows towards the start of the line, and the
        // line's box with it: the glyph stands that much further in.
        const int grown
            = canvasFor(vertical, c.em, c.style).textWidth(text) - canvasFor(vertical, c.em).textWidth(text);
        const QImage drawn = draw(vertical, text, c.em, c.style).copy(grown, 0, c.em, c.em);
        EXPECT_GT(totalInk(drawn), 255.0 * c.em);
        EXPECT_LT(nearDifference(drawn, expected), c.tolerance);
        EXPECT_GT(nearDifference(drawn, emSquare(draw(plain, text, c.em, c.style), c.em)), 0.02);
    }
    const QImage bold = draw(vertical, QStringLiteral("あ"), 40, FontStyle::Bold);
    EXPECT_GT(totalInk(bold), 1.2 * totalInk(draw(vertical, QStringLiteral("あ"), 40)));
}

TEST(VerticalText, RotatedCharactersStayAsTheyAre)
{
    // Latin letters, half-width digits and kana, and a full-width colon, which
    // has no vertical form in this face, are set as in the plain face, lines
    // and all.
    struct Case
    {
        const char* text;
        FontStyles style;
    };
    const Case cases[] = {
        {"Ag", {}},
        {"12", {}},
        {"：", {}},
        {"ｶﾅ", {}},
        {"Ag", FontStyle::Underline},
        {"Ag", FontStyle::StrikeOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(int(c.style));
        const QString s = QString::fromUtf8(c.text);
        const QImage drawn = draw(vertical, s, 100, c.style);
        EXPECT_GT(totalInk(drawn), 255.0 * 100);
        EXPECT_LT(strongDifference(drawn, draw(plain, s, 100, c.style)), 0.001);
        EXPECT_EQ(canvasFor(vertical, 100).textWidth(s), canvasFor(plain, 100).textWidth(s));
    }
}

TEST(VerticalText, TurnedCharactersAdvanceByTheEm)
{
    struct Case
    {
        const char* face;
        const char* text;
        int em;
        int width;
    };
    const int a = canvasFor(plain, 100).textWidth(QStringLiteral("A"));
    const Case cases[] = {
        {"@IPAGothic", "あいう", 100, 300},
        {"@IPAGothic", "あいう", 50, 150},
        {"@IPAGothic", "ー「」", 100, 300},
        {"@IPAGothic", "あAい", 100, 200 + a},
        {"@IPAGothic", "", 100, 0},
        // A proportional face: the kana are narrower than the em across,
        // but each takes a whole em down the column.
        {"@IPAPGothic", "あいう", 100, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(canvasFor(QString::fromUtf8(c.face), c.em).textWidth(QString::fromUtf8(c.text)), c.width);
    }
    EXPECT_LT(canvasFor(QStringLiteral("IPAPGothic"), 100).textWidth(QStringLiteral("あいう")), 290);
}

TEST(VerticalText, CellHeightIsThePlainFaces)
{
    for (int em : {12, 100, 833}) {
        const QString text = QStringLiteral("あA");
        EXPECT_EQ(canvasFor(vertical, em).textHeight(text), canvasFor(plain, em).textHeight(text));
    }
}

TEST(VerticalText, SizesBeyondWhatQtRendersAreMeasuredWithoutFailing)
{
    // 9999 points at 600 dpi, the largest point size the print range takes.
    for (const QString& face : {vertical, plain}) {
        Canvas canvas = canvasFor(face, 83325);
        EXPECT_GE(canvas.textWidth(QStringLiteral("営業中")), 0);
        EXPECT_GE(canvas.textHeight(QStringLiteral("営業中")), 0);
    }
}

TEST(VerticalText, CharactersWithVerticalFormsUseThem)
{
    // The vertical forms are drawn, not the horizontal glyphs turned.
    for (const char* text : {"ー", "「", "（", "、", "ゃ"}) {
        SCOPED_TRACE(text);
        const QString s = QString::fromUtf8(text);
        const QImage drawn = emSquare(draw(vertical, s, 100), 100);
        EXPECT_GT(totalInk(drawn), 255.0 * 20);
        EXPECT_GT(strongDifference(drawn, turnedCounterClockwise(emSquare(draw(plain, s, 100), 100))), 0.01);
    }
}

TEST(VerticalText, ReadsAsAColumnOnceTheSheetIsTurned)
{
    const auto turnedClockwise
        = [](const QImage& image) { return image.transformed(QTransform().rotate(90)); };

    // "ー" runs along the column.
    const QImage bar = turnedClockwise(emSquare(draw(vertical, QStringLiteral("ー"), 100), 100));
    int top = 100, bottom = -1, left = 100, right = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (ink(bar, x, y) > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(bottom - top, 3 * (right - left));

    // "、" and "。" sit in the upper right of their cell.
    for (const char* text : {"、", "。"}) {
        SCOPED_TRACE(text);
        const QPointF centre
            = inkCentre(turnedClockwise(emSquare(draw(vertical, QString::fromUtf8(text), 100), 100)));
        EXPECT_GT(centre.x(), 60);
        EXPECT_LT(centre.y(), 40);
    }
}

TEST(VerticalText, LinesRunAlongTheWholeText)
{
    const QString text = QStringLiteral("あAい");
    for (FontStyle style : {FontStyle::Underline, FontStyle::StrikeOut}) {
        SCOPED_TRACE(int(style));
        const QImage bare = draw(vertical, text, 100);
        const QImage lined = draw(vertical, text, 100, style);
        ASSERT_EQ(bare.size(), lined.size());
        // The rows where the line was added.
        int first = lined.height(), last = -1;
        for (int y = 0; y < lined.height(); ++y)
            for (int x = 0; x < lined.width(); ++x)
                if (std::abs(ink(lined, x, y) - ink(bare, x, y)) > 85) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
        ASSERT_GE(last, first);
        EXPECT_LE(last - first, 8);
        // A straight band, dark in every column from the first to the last.
        for (int x = 0; x < lined.width(); ++x) {
            int darkest = 0;
            for (int y = first; y <= last; ++y)
                darkest = std::max(darkest, ink(lined, x, y));
            EXPECT_GT(darkest, 128) << "column " << x;
        }
    }
}

TEST(VerticalText, WindowsFaceNameGoesThroughTheSubstitution)
{
    const QString windowsFace = QStringLiteral("ＭＳ ゴシック");
    QFont::insertSubstitution(windowsFace, plain);
    const QString text = QStringLiteral("「日本」abc");
    const QString face = QLatin1Char('@') + windowsFace;
    EXPECT_EQ(canvasFor(face, 100).textWidth(text), canvasFor(vertical, 100).textWidth(text));
    EXPECT_LT(strongDifference(draw(face, text, 100), draw(vertical, text, 100)), 0.001);
    QFont::removeSubstitutions(windowsFace);
}
