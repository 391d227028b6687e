/*
 * Measures and draws text through a Canvas and checks that the two agree and that neither depends
 * on the painter's device or on what was drawn before. A negative font height gives the em in
 * pixels, a positive one the cell height, ascent plus descent; setFontSize turns points into the
 * negative form at the canvas's resolution. Metric tests compare textWidth and textHeight with
 * known font units, while drawing tests compare whole images or the bounds of their ink. Measuring
 * works without a painter, but drawing needs setPainter first.
 */
#include "platform/canvas.h"
#include "tests/support/imageprobes.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace imageprobes;

// Sets just the name and the height; style and colour keep the defaults of CanvasFont.
CanvasFont font(const QString& name, int height)
{
    CanvasFont f;
    f.name = name;
    f.height = height;
    return f;
}

QImage drawText(const CanvasFont& f, const QString& text, QSize size, int dotsPerInch)
{
    QImage image(size, QImage::Format_RGB32);
    // QImage keeps its resolution in dots per metre, and an inch is 0.0254 m: 96 dpi becomes 3780,
    // 600 dpi becomes 23622.
    image.setDotsPerMeterX(int(std::lround(dotsPerInch / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dotsPerInch / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    // Stays at 600 dpi whatever the image claims, so a test can vary the device resolution alone.
    Canvas canvas(600, 600);
    canvas.setPainter(&painter);
    canvas.setFont(f);
    canvas.textOut(10, 20, text);
    return image;
}

} // namespace

TEST(CanvasText, PointSizesRoundHalvesAwayFromZero)
{
    struct Case
    {
        int points;
        int dpiY;
        // The em in pixels, points × dpi / 72 rounded. setFontSize stores it negated, so the check
        // compares the height with -em.
        int em;
    } cases[] = {
        {100, 600, 833}, // 833.33
        {9, 100, 13}, // 12.5
        {3, 60, 3}, // 2.5
        {1, 36, 1}, // 0.5
        {12, 96, 16},    {0, 600, 0}, {-9, 100, -13}, // -12.5: a cell height of 13
    };
    for (const Case& c : cases) {
        Canvas canvas(c.dpiY, c.dpiY);
        canvas.setFontSize(c.points);
        EXPECT_EQ(canvas.font().height, -c.em) << c.points << " pt at " << c.dpiY;
    }
    Canvas canvas(600, 600);
    // Points survive the way through whole pixels. At 600 dpi a point is 8.33 pixels, so rounding
    // shifts the size by at most 0.06 points: 7 points become 58 pixels, which read back as 6.96
    // and round to 7.
    for (int points : {1, 7, 100, 9999}) {
        canvas.setFontSize(points);
        EXPECT_EQ(canvas.fontSize(), points);
    }
}

TEST(CanvasText, IpaGothicMetricsAtKnownEm)
{
    // IPAGothic: 2048 units per em, ascent 1802 and descent 401; kana, kanji
    // and full-width forms advance one em, Latin letters half an em.
    Canvas canvas(600, 600);
    canvas.setFont(font(QStringLiteral("IPAGothic"), -100));
    // Stops here if another face was substituted, since the numbers below hold for this font
    // alone.
    ASSERT_EQ(QFontInfo(canvas.qfont()).family(), QStringLiteral("IPAGothic"));
    // The cell is 2203 of 2048 units, so 100 × 2203 / 2048 = 107.57, rounded to the nearest pixel.
    EXPECT_EQ(canvas.textHeight(QStringLiteral("看板")), 108); // 107.57
    EXPECT_EQ(canvas.textWidth(QStringLiteral("看板")), 200);
    EXPECT_EQ(canvas.textWidth(QStringLiteral("あ、Ａ")), 300);
    // Five Latin letters of half an em each.
    EXPECT_EQ(canvas.textWidth(QStringLiteral("Mivro")), 250);
    EXPECT_EQ(canvas.textWidth(QString()), 0);

    // Replaces the height and keeps the face; the widths and heights asked for next must follow
    // the new em of 833.
    canvas.setFontHeight(-833);
    EXPECT_EQ(canvas.textWidth(QStringLiteral("看板")), 1666);
    EXPECT_EQ(canvas.textHeight(QStringLiteral("看板")), 896); // 896.05
}

TEST(CanvasText, CellHeightIsAscentPlusDescent)
{
    for (const QString& face : {QStringLiteral("IPAGothic"), QStringLiteral("IPAPMincho"),
                                QStringLiteral("DejaVu Sans"), QStringLiteral("ＭＳ 明朝")}) {
        for (int h : {5, 13, 31, 108, 999, 2203, 7016}) {
            // A positive height is the cell itself and must come back from textHeight within a
            // pixel. The text mixes kanji and Latin, so a face that borrows its kanji from another
            // one must still report its own cell.
            Canvas canvas(600, 600);
            canvas.setFont(font(face, h));
            EXPECT_NEAR(canvas.textHeight(QStringLiteral("看A")), h, 1) << qPrintable(face) << " " << h;
        }
    }
    // 2203 = (1802 + 401) units: exactly the font's em square of 2048.
    Canvas canvas(600, 600);
    canvas.setFont(font(QStringLiteral("IPAGothic"), 2203));
    // The em derived from a cell height is kept as a fraction, not rounded to whole pixels, hence
    // the narrow tolerance.
    EXPECT_NEAR(canvas.emPixels(), 2048.0, 0.05);
    EXPECT_EQ(canvas.textWidth(QStringLiteral("看")), 2048);
    EXPECT_EQ(canvas.fontSize(), 246); // 2048 × 72 / 600 = 245.76
}

TEST(CanvasText, WidthsScaleLinearly)
{
    // Proportional Latin is where hinted advances would drift from linear.
    const QString text = QStringLiteral("Mivro Ver. 4.3 — 看板 illuminati WWW");
    for (const QString& face : {QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")}) {
        Canvas canvas(600, 600);
        // The -1 is only a placeholder; setFontSize replaces it with the em of 100 points at 600
        // dpi, 833 pixels.
        canvas.setFont(font(face, -1));
        canvas.setFontSize(100);
        const double em = canvas.emPixels();
        // A width already rounded to whole pixels. Its error of up to half a pixel grows with the
        // factor k, so the checks below allow k pixels.
        const double base = canvas.textWidth(text);
        ASSERT_GT(base, 0);
        for (int k : {2, 3, 7, 20}) {
            canvas.setFontHeight(-833 * k);
            EXPECT_NEAR(canvas.textWidth(text), base * k, k) << qPrintable(face) << " ×" << k;
            // In points the em itself is rounded to whole pixels.
            canvas.setFontSize(100 * k);
            // Compares by the real em, because 300 points are exactly 2500 pixels and not 3 × 833
            // = 2499.
            EXPECT_NEAR(canvas.textWidth(text), base * canvas.emPixels() / em, k)
                << qPrintable(face) << " ×" << k;
        }
        // A fractional em from a cell height scales the same way.
        canvas.setFontSize(100);
        // A whole number of pixels, so three times it does not give exactly three times the em.
        // The expected width is therefore scaled by emPixels() rather than by 3.
        const int cell = canvas.textHeight(text);
        canvas.setFontHeight(cell * 3);
        EXPECT_NEAR(canvas.textWidth(text), base * canvas.emPixels() / em, 3) << qPrintable(face);
    }
}

TEST(CanvasText, ATabIsOneSpaceAtEverySize)
{
    // Qt's own tab stops lie a fixed number of pixels apart, which would make
    // a line wider on the small preview than where it is measured.
    for (const QString& face : {QStringLiteral("IPAGothic"), QStringLiteral("@IPAGothic")}) {
        for (int em : {20, 2000}) {
            SCOPED_TRACE(testing::Message() << qPrintable(face) << " " << em);
            Canvas canvas(600, 600);
            // Tried at a small and a large em, since a tab stop at a fixed distance could match a
            // space at one size but not at both.
            canvas.setFont(font(face, -em));
            EXPECT_EQ(canvas.textWidth(QStringLiteral("A\tBタブ")),
                      canvas.textWidth(QStringLiteral("A Bタブ")));
        }
        // Measuring and drawing could treat a tab differently, so the ink of the two texts is
        // compared as well.
        const QSize size(400, 60);
        EXPECT_EQ(inkBounds(drawText(font(face, -20), QStringLiteral("A\tBタブ"), size, 96)),
                  inkBounds(drawText(font(face, -20), QStringLiteral("A Bタブ"), size, 96)))
            << qPrintable(face);
    }
}

TEST(CanvasText, UnderlineIsOneStraightLineUnderMixedScripts)
{
    // The Japanese letters of a Latin face come from a fallback face, which
    // has its underline elsewhere; the line still runs straight under both.
    for (int em : {40, 200}) {
        for (FontStyle line : {FontStyle::Underline, FontStyle::StrikeOut}) {
            SCOPED_TRACE(testing::Message() << em << " " << int(line));
            const QString text = QStringLiteral("Ab 下線");
            CanvasFont plain = font(QStringLiteral("DejaVu Sans"), -em);
            CanvasFont lined = plain;
            lined.style = line;
            // Leaves room for the five characters, of about an em or less each, and for the offset
            // of (10, 20).
            const QSize size(em * 6, em * 2);
            const QImage without = drawText(plain, text, size, 96);
            const QImage with = drawText(lined, text, size, 96);
            // Collects the pixels that are dark with the line and light without it, which leaves
            // the line without the letters. The middle grey of 128 decides for antialiased edges.
            QRect added;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (qGray(with.pixel(x, y)) < 128 && qGray(without.pixel(x, y)) >= 128)
                        added |= QRect(x, y, 1, 1);
            Canvas canvas(600, 600);
            canvas.setFont(plain);
            // Most of the text's width must be lined. The tenth allowed covers ends where the line
            // meets dark letter pixels or fades out.
            EXPECT_GE(added.width(), canvas.textWidth(text) * 9 / 10);
            // The bounds hold the whole line, so a step between the two faces would make them
            // higher. The limit is 3 pixels at an em of 40 and 16 at 200.
            EXPECT_LE(added.height(), std::max(3, em / 12)) << added.top() << "-" << added.bottom();
        }
    }
}

TEST(CanvasText, MeasuresTheSameWithAnyPaintDevice)
{
    const CanvasFont f = font(QStringLiteral("IPAPGothic"), 157);
    // Has no painter; its results are what the canvases with a painter must repeat.
    Canvas measuring(600, 600);
    measuring.setFont(f);
    const QString text = QStringLiteral("Mivro 看板");
    const int width = measuring.textWidth(text);
    const int height = measuring.textHeight(text);

    for (int dpi : {72, 96, 300, 600}) {
        // The image is never drawn on. It is there to give the painter a device of another
        // resolution.
        QImage image(10, 10, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        QPainter painter(&image);
        Canvas canvas(600, 600);
        canvas.setPainter(&painter);
        canvas.setFont(f);
        EXPECT_EQ(canvas.textWidth(text), width) << dpi;
        EXPECT_EQ(canvas.textHeight(text), height) << dpi;
    }
}

TEST(CanvasText, DrawsTheSamePixelsOnAnyDeviceResolution)
{
    const CanvasFont f = font(QStringLiteral("IPAGothic"), 150);
    const QImage at96 = drawText(f, QStringLiteral("看A"), QSize(260, 200), 96);
    const QImage at600 = drawText(f, QStringLiteral("看A"), QSize(260, 200), 600);
    // Guards against two blank images passing as equal.
    ASSERT_FALSE(inkBounds(at96).isEmpty());
    // Comparing QImages looks at their pixels and not at the dots per metre, which differ here on
    // purpose.
    EXPECT_EQ(at96.convertToFormat(QImage::Format_RGB32), at600.convertToFormat(QImage::Format_RGB32));
}

TEST(CanvasText, TextSitsInItsCellBelowThePoint)
{
    // "■" fills much of the em square, which lies within the cell.
    for (int height : {-100, 120}) {
        Canvas measuring(600, 600);
        const CanvasFont f = font(QStringLiteral("IPAGothic"), height);
        measuring.setFont(f);
        const QString text = QStringLiteral("■");
        // The point given to textOut is the upper left corner of the cell. At a height of -100 the
        // cell is 100 wide and 108 high, so the ink must stay within columns 10 to 109 and rows 20
        // to 127.
        const QRect cell(10, 20, measuring.textWidth(text), measuring.textHeight(text));
        const QRect ink = inkBounds(drawText(f, text, QSize(200, 200), 96));
        ASSERT_FALSE(ink.isEmpty()) << height;
        EXPECT_TRUE(cell.contains(ink)) << height;
        // Rules out a mark that fits the cell merely because it was drawn far too small.
        EXPECT_GT(ink.height(), cell.height() / 2) << height;
    }
}

TEST(CanvasText, RepeatedDrawingMatchesAFreshCanvas)
{
    // One canvas draws every case in turn, twice, another font drawn in
    // between; a fresh canvas draws each once to compare with.
    struct Case
    {
        int dpi;
        // Braced values below run name, style, colour, height.
        CanvasFont font;
        int points; // 0: the font's height as it is
    } cases[] = {
        {600, font(QStringLiteral("IPAGothic"), -40), 0},
        {600, {QStringLiteral("ＭＳ ゴシック"), FontStyle::Bold, 0x000000FF, -120}, 0},
        {600, {QStringLiteral("IPAPMincho"), FontStyle::Underline, 0, 90}, 0},
        {300, {QStringLiteral("@IPAGothic"), FontStyle::Bold | FontStyle::Italic, 0x00FF0000, -1}, 24},
        {96, {QStringLiteral("DejaVu Sans"), FontStyle::StrikeOut | FontStyle::Bold, 0, -1}, 30},
        {600, font(QStringLiteral("IPAGothic"), -40), 0},
    };
    const QStringList texts = {QStringLiteral("本日休業"), QStringLiteral("Closed 本日"), QString()};
    // The resolution comes first because setFontSize uses it to turn points into pixels: 24 points
    // at 300 dpi are 100 pixels, 30 points at 96 dpi are 40. The font comes before the size, since
    // its own height would otherwise replace the one worked out. Both canvases go through here, so
    // they differ only in their past.
    auto apply = [](Canvas& canvas, const Case& c) {
        if (canvas.dpiY() != c.dpi)
            canvas.setResolution(c.dpi, c.dpi);
        canvas.setFont(c.font);
        if (c.points > 0)
            canvas.setFontSize(c.points);
    };

    // Lives through all cases, so resolution, font and whatever else it keeps carry over. The last
    // case repeats the first and brings it back from 96 to 600 dpi.
    Canvas reused(600, 600);
    for (const Case& c : cases) {
        for (const QString& text : texts) {
            // The second round asks for the same font and text again, after the other font was
            // drawn in between.
            for (int round = 0; round < 2; ++round) {
                QImage once(700, 200, QImage::Format_ARGB32_Premultiplied);
                once.fill(Qt::white);
                // Copied before anything is drawn, so both images start from the same white
                // ground.
                QImage again = once;
                {
                    QPainter painter(&once);
                    Canvas fresh(c.dpi, c.dpi);
                    apply(fresh, c);
                    fresh.setPainter(&painter);
                    fresh.textOut(5, 7, text);
                }
                {
                    QPainter painter(&again);
                    apply(reused, c);
                    reused.setPainter(&painter);
                    reused.textOut(5, 7, text);
                }
                // Another font drawn before the next round.
                QImage scratch(100, 100, QImage::Format_ARGB32_Premultiplied);
                QPainter painter(&scratch);
                reused.setPainter(&painter);
                // Leaves the canvas with another face and height, so the next apply() has a real
                // change to make. The scratch image itself is not compared.
                reused.setFont(font(QStringLiteral("IPAPGothic"), -17));
                reused.textOut(0, 0, text);
                EXPECT_TRUE(once == again)
                    << qPrintable(c.font.name) << " " << qPrintable(text) << " " << round;
                // An empty text must leave no ink and the others some, so the equality above
                // cannot come from two blank images.
                EXPECT_EQ(inkBounds(once).isEmpty(), text.isEmpty()) << qPrintable(c.font.name);
            }
        }
    }
}

TEST(CanvasText, DrawingLeavesThePainterAsItWas)
{
    for (const QString& face : {QStringLiteral("IPAGothic"), QStringLiteral("@IPAGothic")}) {
        for (FontStyles style : {FontStyles(), FontStyles(FontStyle::Bold | FontStyle::Underline)}) {
            QImage image(400, 200, QImage::Format_RGB32);
            QPainter painter(&image);
            // Pen, brush and font are unusual on purpose: anything the canvas sets and does not
            // put back would differ from them.
            const QPen pen(Qt::green, 3, Qt::DashLine);
            const QBrush brush(Qt::red, Qt::Dense4Pattern);
            const QFont painterFont(QStringLiteral("DejaVu Sans"), 9);
            painter.setPen(pen);
            painter.setBrush(brush);
            painter.setFont(painterFont);
            painter.translate(3, 4);
            // Taken after the translation, so the check also fails if the canvas resets the
            // transform instead of restoring it.
            const QTransform transform = painter.worldTransform();
            Canvas canvas(600, 600);
            canvas.setPainter(&painter);
            canvas.setFont({face, style, 0x0000FF00, 150});
            canvas.textOut(10, 10, QStringLiteral("看板 A"));
            EXPECT_EQ(painter.pen(), pen) << qPrintable(face);
            EXPECT_EQ(painter.brush(), brush) << qPrintable(face);
            EXPECT_EQ(painter.font(), painterFont) << qPrintable(face);
            EXPECT_EQ(painter.worldTransform(), transform) << qPrintable(face);
            // Antialiasing is off in a new painter, so drawing text may switch it on only for
            // itself.
            EXPECT_FALSE(painter.renderHints().testFlag(QPainter::Antialiasing)) << qPrintable(face);
        }
    }
}

TEST(CanvasText, EveryChangeOfTheFontReachesTheDrawing)
{
    // Drawn after the base font was, each change draws as on a canvas that
    // never drew the base font.
    const CanvasFont base = font(QStringLiteral("IPAGothic"), -60);
    const QString text = QStringLiteral("看板 A");
    // One function for each way to alter the font. They run on a canvas that has drawn the base
    // font and on one that has not.
    const std::function<void(Canvas&)> changes[] = {
        [](Canvas& c) { c.setFontName(QStringLiteral("IPAPMincho")); },
        [](Canvas& c) { c.setFontName(QStringLiteral("@IPAGothic")); },
        [](Canvas& c) { c.setFontStyle(FontStyle::Italic); },
        [](Canvas& c) { c.setFontColor(0x000000FF); },
        [](Canvas& c) { c.setFontHeight(-35); },
        [](Canvas& c) { c.setFontSize(9); },
        [](Canvas& c) {
            c.setFont({QStringLiteral("DejaVu Sans"), FontStyle::Underline, 0x00FF0000, 40});
        },
        [](Canvas& c) {
            c.setResolution(300, 300);
            // Needed after the new resolution, as points become pixels when the size is set: 9
            // points are 37.5 pixels at 300 dpi, rounded to 38, where they are 75 at 600.
            c.setFontSize(9);
        },
    };
    // Names the failing change in the message, as the functions have no names of their own.
    int index = 0;
    for (const auto& change : changes) {
        QImage drawn(400, 150, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::white);
        QImage expected = drawn;
        {
            QPainter painter(&drawn);
            Canvas canvas(600, 600);
            canvas.setPainter(&painter);
            canvas.setFont(base);
            canvas.textOut(0, 0, text);
            // Wipes the base text while the painter stays open, so that only what follows the
            // change is compared. The base text must be drawn first or the canvas would have no
            // earlier drawing to carry over.
            drawn.fill(Qt::white);
            change(canvas);
            canvas.textOut(5, 5, text);
        }
        {
            QPainter painter(&expected);
            Canvas canvas(600, 600);
            // The base font is set but not drawn before the change, and the painter comes last.
            canvas.setFont(base);
            change(canvas);
            canvas.setPainter(&painter);
            canvas.textOut(5, 5, text);
        }
        EXPECT_TRUE(drawn == expected) << index;
        ++index;
    }
}

// Families that fontconfig names only as a second name of another family's
// faces ("DejaVu Sans Light" for the ExtraLight face of "DejaVu Sans") draw
// that face, as they do where the font list comes from.
TEST(CanvasText, ASecondFamilyNameDrawsItsOwnFace)
{
    const struct
    {
        const char* name;
        FontStyles style;
        // Null where a substitute is expected: which family that is depends on the fonts
        // installed, so only its weight is checked.
        const char* family;
        int weight;
    } cases[] = {
        {"DejaVu Sans Light", {}, "DejaVu Sans", QFont::ExtraLight},
        {"@DejaVu Sans Light", {}, "DejaVu Sans", QFont::ExtraLight},
        {"DejaVu Sans Light", FontStyle::Bold, "DejaVu Sans", QFont::Bold},
        {"DejaVu Sans", {}, "DejaVu Sans", QFont::Normal},
        {"DejaVu Sans Condensed", {}, "DejaVu Sans Condensed", QFont::Normal},
        {"IPAMincho", {}, "IPAMincho", QFont::Normal},
        {"NoSuchFace", {}, nullptr, QFont::Normal},
    };
    for (const auto& c : cases) {
        Canvas canvas(600, 600);
        CanvasFont f = font(QString::fromUtf8(c.name), -100);
        f.style = c.style;
        canvas.setFont(f);
        // QFontInfo tells which face was really matched, whereas the QFont itself would only
        // repeat what was asked for.
        const QFontInfo info(canvas.qfont());
        if (c.family) {
            EXPECT_EQ(info.family(), QString::fromUtf8(c.family)) << c.name;
        }
        EXPECT_EQ(info.weight(), c.weight) << c.name;
    }
}

// A byte kept from a file that is no character is measured and drawn as the
// replacement mark, not as whatever a font puts at its private code point.
TEST(CanvasText, AKeptByteShowsAsTheReplacementMark)
{
    Canvas canvas(600, 600);
    canvas.setFont(font(QStringLiteral("IPAGothic"), -100));
    // 0xF782 lies in Unicode's private use area, where a font may hold a glyph of its own. Width
    // and pixels must both match those of U+FFFD.
    const QString kept = QStringLiteral("A") + QChar(char16_t(0xF782));
    const QString marked = QStringLiteral("A") + QChar(QChar::ReplacementCharacter);
    EXPECT_EQ(canvas.textWidth(kept), canvas.textWidth(marked));
    const QSize size(400, 200);
    EXPECT_EQ(drawText(font(QStringLiteral("IPAGothic"), -100), kept, size, 96),
              drawText(font(QStringLiteral("IPAGothic"), -100), marked, size, 96));
}

namespace {

// The ink of a text the canvas draws at (10, 10) on an image of its own.
QRect inkOf(Canvas& canvas, const QString& text)
{
    QImage image(QSize(800, 800), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    canvas.setPainter(&painter);
    canvas.textOut(10, 10, text);
    // The canvas belongs to the caller and outlives this painter, so it is detached before the
    // painter ends.
    canvas.setPainter(nullptr);
    painter.end();
    return inkBounds(image);
}

} // namespace

// Where a printer's pixels are twice as wide as high, or half as wide, a text
// is as long and as high on paper as on square pixels: across it takes
// dpiX / dpiY as many pixels, down as many as ever.
TEST(CanvasText, TextKeepsItsProportionsOnOblongPixels)
{
    const struct
    {
        int dpiX;
        int dpiY;
    } cases[] = {{300, 300}, {600, 300}, {300, 600}};
    const QString text = QStringLiteral("看板ABC");
    for (const QString& face : {QStringLiteral("IPAGothic"), QStringLiteral("@IPAGothic")}) {
        // The reference for the oblong cases. 24 points at 300 dpi are an em of 100 pixels, which
        // makes the text 2 × 100 + 3 × 50 = 350 pixels wide in the face without the @.
        Canvas square(300, 300);
        square.setFont(font(face, -10));
        square.setFontSize(24);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << qPrintable(face) << " " << c.dpiX << "x" << c.dpiY);
            Canvas canvas(c.dpiX, c.dpiY);
            canvas.setFont(font(face, -10));
            canvas.setFontSize(24);
            // Factors against the square canvas. At 600 × 300 dpi the 350 pixels become 700 and
            // the height stays at 108; at 300 × 600 the width stays and the height doubles.
            const double across = double(c.dpiX) / 300;
            const double down = double(c.dpiY) / 300;
            EXPECT_NEAR(canvas.textWidth(text), square.textWidth(text) * across, 1);
            EXPECT_NEAR(canvas.textHeight(text), square.textHeight(text) * down, 1);

            const QRect ink = inkOf(canvas, text);
            const QRect squareInk = inkOf(square, text);
            ASSERT_FALSE(squareInk.isEmpty());
            // Ink is allowed one pixel more than the measured sizes, as both of its edges can
            // shift when the outline meets another pixel grid.
            EXPECT_NEAR(ink.width(), squareInk.width() * across, 2);
            EXPECT_NEAR(ink.height(), squareInk.height() * down, 2);
        }
    }
}
