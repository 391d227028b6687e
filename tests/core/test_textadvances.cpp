#include "layout/linefitting.h"
#include "platform/canvas.h"
#include "platform/textadvances.h"
#include "render/preview.h"
#include "tests/support/testdocument.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Lines of one script, of several, with ligatures and kerning pairs, marks,
// tabs, spaces at either end, a lone space and right-to-left text.
const QStringList lines = {
    QStringLiteral("本日休業"),
    QStringLiteral("本日休業 Closed today"),
    QStringLiteral("「本日休業」です。ABC"),
    QStringLiteral("#本日1000番の売出し#"),
    QStringLiteral("office affluent AV To Wa"),
    QStringLiteral("Ärger café naïve e\u0301 n\u0303"),
    QStringLiteral("\tTab\tand  spaces  "),
    QStringLiteral(" "),
    QStringLiteral("ｶﾀｶﾅ ﾃｽﾄ ＡＢＣ①②"),
    QStringLiteral("Привет мир Ελληνικά"),
    QStringLiteral("שלום עולם مرحبا"),
    QStringLiteral("สวัสดี नमस्ते"),
};

struct Face
{
    const char* name;
    FontStyles style;
};

const Face faces[] = {
    {"IPAGothic", {}},
    {"IPAGothic", FontStyle::Bold},
    {"IPAMincho", FontStyle::Italic},
    {"IPAMincho", FontStyle::Underline | FontStyle::StrikeOut},
    {"DejaVu Sans", {}},
    {"DejaVu Sans", FontStyle::Bold | FontStyle::Underline},
    // Latin letters that nothing acts on while kerning is off.
    {"Nimbus Sans", {}},
    {"Nimbus Sans", FontStyle::Italic},
    {"@IPAGothic", {}},
    {"@IPAGothic", FontStyle::Bold},
};

} // namespace

// Shaped once, a text measures as Qt's metrics measure it at every size: at
// 100 points and at the sizes the lines are fitted to, on a printer's and on
// a screen's resolution.
TEST(TextAdvances, WidthsAreThoseOfShapingAtEverySize)
{
    const int resolutions[][2] = {{600, 600}, {96, 96}};
    const int points[] = {100, 1, 9, 37, 250};
    for (const Face& face : faces)
        for (const auto& dpi : resolutions) {
            Canvas once(dpi[0], dpi[1]);
            Canvas afresh(dpi[0], dpi[1]);
            afresh.setShapesOnce(false);
            for (Canvas* canvas : {&once, &afresh})
                canvas->setFont({QString::fromUtf8(face.name), face.style, 0, -12});
            for (const int size : points)
                for (const QString& text : lines) {
                    SCOPED_TRACE(testing::Message()
                                 << face.name << " style " << face.style.toInt() << " at " << dpi[0] << "x"
                                 << dpi[1] << " dpi, " << size << " pt: " << text.toStdString());
                    once.setFontSize(size);
                    afresh.setFontSize(size);
                    EXPECT_EQ(once.textWidth(text), afresh.textWidth(text));
                }
        }
}

namespace {

QFont fontOf(const char* family, int pixels, bool kerning = false)
{
    QFont font{QString::fromUtf8(family)};
    font.setPixelSize(pixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(kerning);
    return font;
}

} // namespace

// A line learnt once is summed at every size when it is made of its glyphs
// alone; ligatures, kerned pairs, marks, sound marks and fallback faces are
// left to Qt's metrics.
TEST(TextAdvances, PlainLinesAreSumsOfTheirGlyphs)
{
    struct Case
    {
        const char* family;
        QString text;
        bool summed;
        bool kerning = false;
    };
    const Case cases[] = {
        {"IPAGothic", lines[0], true},
        {"IPAGothic", lines[2].left(9), true},
        {"IPAGothic", lines[3], true},
        {"IPAGothic", QStringLiteral(" "), true},
        // The face's lookups leave its Latin letters alone.
        {"IPAGothic", lines[1], true},
        {"IPAGothic", lines[4], true},
        {"IPAGothic", lines[1], true, true},
        // Kana that a following sound mark would join with, and the mark.
        {"IPAGothic", QStringLiteral("かきくけこハヒフヘホ"), true},
        {"IPAGothic", QStringLiteral("か\u3099"), false},
        // Tone letters, which IPA's faces join into one glyph.
        {"IPAGothic", QStringLiteral("\u02E5\u02E9\u02E5"), false},
        // Digits around a fraction slash become a fraction.
        {"IPAGothic", QStringLiteral("1\u20442"), false},
        {"DejaVu Sans", lines[0], false},
        // Marks are placed on every letter of the face: left to Qt.
        {"DejaVu Sans", QStringLiteral("AV To Wa"), false},
        // Latin letters in a face that kerns them only when asked to.
        {"Nimbus Sans", QStringLiteral("AV To Wa"), true},
        {"Nimbus Sans", QStringLiteral("AV To Wa"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.family << (c.kerning ? " kerned: " : ": ") << c.text.toStdString());
        TextAdvances advances;
        const QFont reference = fontOf(c.family, 833, c.kerning);
        TextAdvances::Face& face = *advances.face(reference);
        EXPECT_FALSE(TextAdvances::advance(face, c.text).has_value());
        TextAdvances::learn(face, c.text, QFontMetricsF(reference).horizontalAdvance(c.text));
        for (const int pixels : {3, 17, 833, 4000}) {
            const QFont font = fontOf(c.family, pixels, c.kerning);
            const std::optional<qreal> advance = TextAdvances::advance(*advances.face(font), c.text);
            EXPECT_EQ(advance.has_value(), c.summed) << pixels;
            if (advance) {
                EXPECT_EQ(*advance, QFontMetricsF(font).horizontalAdvance(c.text)) << pixels;
            }
        }
    }
}

// A new text of glyphs that shaping leaves alone, all seen in texts learnt
// before, is summed without being learnt, as Qt's metrics measure it.
TEST(TextAdvances, NewTextsOfLearntGlyphsAreSummed)
{
    struct Case
    {
        const char* family;
        QString learnt;
        QString text;
        bool summed;
        bool kerning = false;
    };
    const Case cases[] = {
        {"IPAGothic", QStringLiteral("#本日1000番の売出し#"), QStringLiteral("#本日100番の売出し#"), true},
        {"IPAGothic", lines[1], QStringLiteral("today 休業 Closed"), true},
        {"IPAGothic", QStringLiteral("かき"), QStringLiteral("きか"), true},
        // A glyph not seen before.
        {"IPAGothic", QStringLiteral("本日"), QStringLiteral("本日2"), false},
        // The sound mark's kana are free, the mark is not.
        {"IPAGothic", QStringLiteral("か\u3099"), QStringLiteral("か"), false},
        {"Nimbus Sans", QStringLiteral("AV To Wa"), QStringLiteral("Wa To AV"), true},
        {"Nimbus Sans", QStringLiteral("AV To Wa"), QStringLiteral("Wa To AV"), false, true},
        {"DejaVu Sans", QStringLiteral("AV To Wa"), QStringLiteral("Wa To AV"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << (c.kerning ? " kerned: " : ": ")
                                        << c.learnt.toStdString() << " then " << c.text.toStdString());
        TextAdvances advances;
        const QFont reference = fontOf(c.family, 833, c.kerning);
        TextAdvances::Face& face = *advances.face(reference);
        TextAdvances::learn(face, c.learnt, QFontMetricsF(reference).horizontalAdvance(c.learnt));
        for (const int pixels : {833, 17}) {
            const QFont font = fontOf(c.family, pixels, c.kerning);
            const std::optional<qreal> advance = TextAdvances::advance(*advances.face(font), c.text);
            EXPECT_EQ(advance.has_value(), c.summed) << pixels;
            if (advance) {
                EXPECT_EQ(*advance, QFontMetricsF(font).horizontalAdvance(c.text)) << pixels;
            }
        }
    }
}

namespace {

// A document that lays out and draws with its canvases measuring one way.
struct SignDocument : TestDocument
{
    explicit SignDocument(bool shapesOnce)
    {
        printer.setSheet(100, 827, 1169, 0, 0, 827, 1169);
        printer.setFonts(
            {QStringLiteral("IPAGothic"), QStringLiteral("@IPAGothic"), QStringLiteral("DejaVu Sans")});
        printer.canvas().setShapesOnce(shapesOnce);
        doc.previewCanvas.setShapesOnce(shapesOnce);
    }
};

} // namespace

// The fitted sizes, the places of the lines and the drawn sheet are the same
// as when every text is measured afresh at every size.
TEST(TextAdvances, LayoutAndPreviewAreUnchanged)
{
    struct Case
    {
        const char* font;
        FontStyles style;
        int align; // RGSET: left, centred, right
        int sizes; // RGSIZE: one size for all, each its own
    };
    const Case cases[] = {
        {"IPAGothic", {}, 1, 1},
        {"IPAGothic", {}, 0, 0},
        {"IPAGothic", FontStyle::Bold, 2, 1},
        {"DejaVu Sans", {}, 1, 1},
        {"DejaVu Sans", FontStyle::Bold, 2, 0},
        {"IPAMincho", FontStyle::Italic, 1, 0},
        {"IPAMincho", FontStyle::Underline, 0, 1},
        {"Nimbus Sans", {}, 1, 0},
        {"Nimbus Sans", FontStyle::Italic, 1, 1},
        {"Nimbus Sans", FontStyle::Bold, 2, 1},
        {"@IPAGothic", {}, 1, 1},
        {"@IPAGothic", FontStyle::Bold, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.font << " style " << c.style.toInt() << " align " << c.align
                                        << " sizes " << c.sizes);
        SignDocument once(true);
        SignDocument afresh(false);
        for (SignDocument* d : {&once, &afresh}) {
            d->doc.settings.Font.Name = QString::fromUtf8(c.font);
            d->doc.settings.Font.Style = c.style;
            d->doc.settings.RGSET = c.align;
            d->doc.settings.RGSIZE = c.sizes;
            d->doc.settings.Memo1 = lines;
            RenderPreview(d->doc);
        }
        const TextExtents a = MeasureTextExtents(once.doc);
        const TextExtents b = MeasureTextExtents(afresh.doc);
        EXPECT_EQ(a.MinX, b.MinX);
        EXPECT_EQ(a.MaxRight, b.MaxRight);
        EXPECT_EQ(a.MinSize, b.MinSize);
        for (int i = 1; i <= int(lines.size()); ++i) {
            SCOPED_TRACE(lines[i - 1].toStdString());
            const LineLayout x = LayoutLine(once.doc, i, lines[i - 1], 100, a);
            const LineLayout y = LayoutLine(afresh.doc, i, lines[i - 1], 100, b);
            EXPECT_EQ(x.Size, y.Size);
            EXPECT_EQ(x.X, y.X);
            EXPECT_EQ(x.Y, y.Y);
        }
        ASSERT_FALSE(once.doc.previewImage.isNull());
        EXPECT_TRUE(once.doc.previewImage == afresh.doc.previewImage);
    }
}
