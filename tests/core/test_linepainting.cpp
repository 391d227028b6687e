/*
 * Checks where, in which order and in which colour a line of text is put out, using canvases that
 * record text calls. LineDocument gives the document's printer such a canvas at a chosen
 * resolution; a test sets the effect's settings, calls PaintLine and reads the recorded calls in
 * order. Shadow and outline are measured in printer pixels even for the preview, whose positions
 * are then scaled down, so preview tests need the printer as well. Settings have to be in place
 * before the call, because PaintLine reads effect widths and directions from the document.
 */
#include "render/linepainting.h"

#include "layout/pagegeometry.h"
#include "render/target.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/testdocument.h"

#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The red part sits in the lowest byte of a ColorValue.
constexpr ColorValue Red = 0x000000FF;
constexpr ColorValue White = 0x00FFFFFF;

// A document whose printer records its text outputs and measures every text
// 1500 × 400 at 100 points.
struct LineDocument : TestDocument
{
    // Does not own the canvas; the printer does, so the pointer is good for as long as the printer
    // keeps it.
    RecordingCanvas* canvas = nullptr;

    explicit LineDocument(int dpi = 600)
    {
        // The sheet's figures stay the same for every dpi, so the resolution alone changes between
        // the cases of a test.
        printer.setSheet(dpi, 4960, 7016, 0, 0, 4960, 7016);
        auto c = std::make_unique<RecordingCanvas>(dpi, dpi);
        // Has to be read before the move below, which leaves c empty.
        canvas = c.get();
        canvas->setFixedMetrics(1500, 400);
        printer.setCanvas(std::move(c));
    }
    Target printerTarget() { return {Target::Kind::Printer, *canvas}; }
};

using Call = RecordingCanvas::TextCall;

} // namespace

TEST(ShadowOffset, DistanceAndDirection)
{
    struct Case
    {
        QString distance;
        int direction;
        ShadowShift expected;
    };
    // 2 mm at 600 dpi is 2 × 600 / 25.4 = 47.24, rounded to 47. Directions run clockwise from 0,
    // straight up, to 7, up and left, with y growing downwards. Anything outside 0 to 7 is taken
    // as 3. A distance of zero or of no number counts as 1 mm: 23.62 rounds to 24.
    const Case cases[] = {
        {QStringLiteral("2"), 7, {-47, -47}}, // "左上": Round(47.24)
        {QStringLiteral("2"), 0, {0, -47}},   {QStringLiteral("2"), 1, {47, -47}},
        {QStringLiteral("2"), 2, {47, 0}},    {QStringLiteral("2"), 3, {47, 47}},
        {QStringLiteral("2"), 4, {0, 47}},    {QStringLiteral("2"), 5, {-47, 47}},
        {QStringLiteral("2"), 6, {-47, 0}},   {QStringLiteral("2"), -1, {47, 47}}, // no selection: "右下"
        {QStringLiteral("2"), 8, {47, 47}},   {QString(), 3, {24, 24}}, // empty reads as 1 mm
        {QStringLiteral("0"), 3, {24, 24}},   {QStringLiteral("x"), 3, {24, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance.toStdString() << " " << c.direction);
        LineDocument d;
        d.doc.settings.SEfont.text = c.distance;
        d.doc.settings.CBfontshadow2 = c.direction;
        EXPECT_EQ(ShadowOffset(d.doc), c.expected);
    }
}

TEST(TextColours, IndexFallbacks)
{
    struct Case
    {
        int index;
        ColorValue line, shadow;
    };
    // Index 15 takes the document's custom colours. Past the list or without a choice, the text
    // falls back to black but the shadow to white.
    const Case cases[] = {
        {0, 0x00000000, 0x00000000},  {9, Red, Red},           {14, White, White},
        {15, 0x00111111, 0x00222222}, {16, 0x00000000, White}, {-1, 0x00000000, White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        LineDocument d;
        d.doc.CustomFontColor = 0x00111111;
        d.doc.CustomShadowColor = 0x00222222;
        d.doc.settings.CBfontshadow1 = c.index;
        // Both functions set the colour of the same font, so the line's colour is checked before
        // the shadow's call replaces it.
        ApplyLineColor(d.doc, *d.canvas, c.index);
        EXPECT_EQ(d.canvas->font().color, c.line);
        ApplyShadowColor(d.doc, *d.canvas);
        EXPECT_EQ(d.canvas->font().color, c.shadow);
    }
}

TEST(PaintLine, PlainTextIsOneOutputInTheLineColour)
{
    LineDocument d;
    // The braces hold the font size, then x and y in printer pixels.
    PaintLine(d.doc, d.printerTarget(), {120, 300, 400}, QStringLiteral("abc"), TextEffect::None, Red);
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(d.canvas->texts.size(), 1);
    const Call& c = d.canvas->texts[0];
    EXPECT_EQ(c.x, 300);
    EXPECT_EQ(c.y, 400);
    EXPECT_EQ(c.text, QStringLiteral("abc"));
    EXPECT_EQ(c.color, Red);
    EXPECT_EQ(d.canvas->fontSize(), 120);
}

TEST(PaintLine, ShadowFirstAndNeverPastTheOrigin)
{
    struct Case
    {
        int x, y, direction;
        int shadowX, shadowY;
    };
    // The two axes are held back separately. From x = 30 a shift of -47 would give -17, so x stays
    // 30 while y still moves to 400 - 47 = 353. Shifts to the right and downwards are applied in
    // full.
    const Case cases[] = {
        {300, 400, 7, 253, 353}, // "左上"
        {300, 400, 3, 347, 447}, {30, 400, 7, 30, 353}, // x + dx < 0: straight above
        {300, 20, 7, 253, 20},   {10, 10, 7, 10, 10},   {30, 400, 5, 30, 447},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.direction);
        LineDocument d;
        d.doc.settings.CBfontshadow2 = c.direction;
        d.doc.settings.CBfontshadow1 = 7; // 灰色
        PaintLine(d.doc, d.printerTarget(), {100, c.x, c.y}, QStringLiteral("abc"), TextEffect::Shadow, Red);
        // The shadow has to come first, or it would cover the text.
        ASSERT_EQ(d.canvas->texts.size(), 2);
        EXPECT_EQ(d.canvas->texts[0].x, c.shadowX);
        EXPECT_EQ(d.canvas->texts[0].y, c.shadowY);
        EXPECT_EQ(d.canvas->texts[0].color, 0x00808080u);
        EXPECT_EQ(d.canvas->texts[1].x, c.x);
        EXPECT_EQ(d.canvas->texts[1].y, c.y);
        EXPECT_EQ(d.canvas->texts[1].color, Red);
        // The font is left in the line's colour, not in the shadow's.
        EXPECT_EQ(d.canvas->font().color, Red);
        EXPECT_FALSE(d.canvas->texts[0].repeated || d.canvas->texts[1].repeated);
    }
}

TEST(PaintLine, OutlineOnThePrinterDrawsEveryCopy)
{
    struct Case
    {
        int dpi;
        QString width;
        // The expected width in printer pixels.
        int w;
    };
    // The field counts tenths of a millimetre: 10 is 1 mm, 23.62 pixels at 600 dpi. Unlike the
    // shadow's distance this is cut off, not rounded, so 23 and not 24. An entry of 99 is held to
    // 50, 5 mm, which gives 118.
    const Case cases[] = {
        {600, QStringLiteral("10"), 23}, // 1 mm: Trunc(23.62)
        {300, QStringLiteral("1"), 1}, // Trunc(1.18)
        {600, QStringLiteral("x"), 2}, // not a number: 1
        {600, QStringLiteral("99"), 118}, // at most 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " " << c.width.toStdString());
        LineDocument d(c.dpi);
        d.doc.settings.SEfontoutline.text = c.width;
        EXPECT_EQ(OutlineWidth(d.doc), c.w);
        PaintLine(d.doc, d.printerTarget(), {100, 300, 400}, QStringLiteral("abc"), TextEffect::Outline, Red);
        const QVector<Call>& texts = d.canvas->texts;
        // One copy for each offset from 0 to w on both axes. A width of 23 makes 24 × 24 = 576
        // copies, and 578 outputs with the plain text before and the white text after them.
        const int copies = (c.w + 1) * (c.w + 1);
        ASSERT_EQ(texts.size(), copies + 2);
        EXPECT_EQ(texts.first().x, 300);
        EXPECT_EQ(texts.first().color, Red);
        // Collects the positions so that the copies may come in any order. As many different
        // positions as copies means that none is drawn twice.
        QSet<QPair<int, int>> seen;
        for (int k = 1; k <= copies; ++k) {
            const Call& t = texts[k];
            EXPECT_EQ(t.color, Red);
            EXPECT_TRUE(t.x >= 300 && t.x <= 300 + c.w && t.y >= 400 && t.y <= 400 + c.w);
            seen.insert({t.x, t.y});
        }
        EXPECT_EQ(seen.size(), copies);
        const Call& white = texts.last();
        // White comes last, over the red copies, so that only a rim of red is left around it.
        EXPECT_EQ(white.color, White);
        // Half the width in whole numbers, 23 / 2 = 11, puts the white text in the middle of the
        // copies.
        EXPECT_EQ(white.x, 300 + c.w / 2);
        EXPECT_EQ(white.y, 400 + c.w / 2);
        // Every output of the line is drawn as a copy among many, and only it.
        for (const Call& t : texts)
            EXPECT_TRUE(t.repeated);
        EXPECT_FALSE(d.canvas->repeatedText());
    }
}

TEST(PaintLine, PreviewMapsPositionsAndSizesTheCell)
{
    LineDocument d;
    d.doc.PreviewRatio = 0.1;
    // The offset of the printable area is added before scaling: x = 300 becomes 0.1 × (300 + 40) =
    // 34.
    d.doc.pageMetrics.PhysOffsetX = 40;
    d.doc.pageMetrics.PhysOffsetY = 20;
    d.doc.settings.CBfontshadow2 = 3;
    // A second canvas, with no fixed metrics: the cell's height must come from the printer's
    // measurement, 400 × 120 / 100 = 480, and not from this one.
    RecordingCanvas preview(96, 96);
    PaintLine(d.doc, {Target::Kind::Preview, preview}, {120, 300, 400}, QStringLiteral("abc"),
              TextEffect::Shadow, Red);
    ASSERT_EQ(preview.texts.size(), 2);
    // The cell is ToPreview(480), the printer's cell at 120 points.
    EXPECT_EQ(preview.texts[0].height, 48);
    // The shift of 47 is added in printer pixels first: 0.1 × (347 + 40) = 38.7, cut to 38.
    EXPECT_EQ(preview.texts[0].x, 38); // ToPreviewX(347)
    EXPECT_EQ(preview.texts[0].y, 46); // ToPreviewY(447)
    EXPECT_EQ(preview.texts[1].x, 34);
    EXPECT_EQ(preview.texts[1].y, 42);
    // The printer is measured with but gets no output.
    EXPECT_TRUE(d.canvas->texts.isEmpty());
}

TEST(PaintLine, PreviewPlacesAnOverrunningLineWhereThePaperHasIt)
{
    // A line wider and taller than its area starts left of and above the
    // sheet; the preview cuts it there too instead of moving it onto the sheet.
    LineDocument d;
    d.doc.PreviewRatio = 0.1;
    d.doc.pageMetrics.PhysOffsetX = 40;
    d.doc.pageMetrics.PhysOffsetY = 20;
    d.doc.settings.SEfontoutline.text = QStringLiteral("10");
    RecordingCanvas preview(96, 96);
    // Both coordinates stay negative even after the offsets of 40 and 20 are added, so the preview
    // positions have to be negative too.
    PaintLine(d.doc, {Target::Kind::Preview, preview}, {600, -1540, -820}, QStringLiteral("abc"),
              TextEffect::Outline, Red);
    const QVector<Call>& texts = preview.texts;
    // The loop and the element reads below need the plain text, at least one copy and the white
    // text.
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.first().x, -150); // Trunc(0.1 × (−1540 + 40))
    EXPECT_EQ(texts.first().y, -80);
    // The rim's copies span the same preview pixels as anywhere else on the sheet.
    int minX = texts[1].x, maxX = texts[1].x;
    // Leaves out the first output, the plain text, and the last, the white one.
    for (int k = 1; k + 1 < texts.size(); ++k) {
        minX = std::min(minX, texts[k].x);
        maxX = std::max(maxX, texts[k].x);
    }
    EXPECT_EQ(minX, -150);
    EXPECT_EQ(maxX, -148); // widened to Trunc(2 / 0.1 + 0.5) = 20 printer pixels
    EXPECT_EQ(texts.last().x, -149); // Trunc(0.1 × (−1540 + 10 + 40))
}

TEST(PaintLine, PreviewOutlineIsWidenedAndDrawnOncePerPreviewPixel)
{
    struct Case
    {
        double ratio;
        int w; // the width the preview draws with
    };
    const Case cases[] = {
        {0.05, 40}, // 23 would not show: Trunc(2 / 0.05 + 0.5)
        {0.5, 23}, // wide enough as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        LineDocument d;
        d.doc.PreviewRatio = c.ratio;
        // Uneven offsets and positions, so that the copies do not start on a whole preview pixel.
        d.doc.pageMetrics.PhysOffsetX = 33;
        d.doc.pageMetrics.PhysOffsetY = 17;
        d.doc.settings.SEfontoutline.text = QStringLiteral("10");
        RecordingCanvas preview(96, 96);
        const int x = 301, y = 405;
        PaintLine(d.doc, {Target::Kind::Preview, preview}, {100, x, y}, QStringLiteral("abc"),
                  TextEffect::Outline, Red);
        // What the copies at every printer offset would cover.
        QSet<QPair<int, int>> expected;
        // Many printer offsets fall on one preview pixel, and the set keeps each pixel once. At a
        // ratio of 0.05 x runs from 16.7 to 18.7 and y from 21.1 to 23.1, so 41 × 41 offsets
        // shrink to 3 × 3 pixels.
        for (int j = 0; j <= c.w; ++j)
            for (int i = 0; i <= c.w; ++i)
                expected.insert({ToPreviewX(d.doc, x + i), ToPreviewY(d.doc, y + j)});
        const QVector<Call>& texts = preview.texts;
        // Together with the comparison of the sets below, this count rules out a pixel drawn
        // twice: at 0.05 there are 9 + 2 = 11 outputs.
        ASSERT_EQ(texts.size(), expected.size() + 2);
        QSet<QPair<int, int>> drawn;
        for (int k = 1; k + 1 < texts.size(); ++k) {
            EXPECT_EQ(texts[k].color, Red);
            drawn.insert({texts[k].x, texts[k].y});
        }
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(texts.last().color, White);
        // The middle is taken in printer pixels from the width drawn with, then mapped; halving
        // mapped positions could land on another pixel.
        EXPECT_EQ(texts.last().x, ToPreviewX(d.doc, x + c.w / 2));
        EXPECT_EQ(texts.last().y, ToPreviewY(d.doc, y + c.w / 2));
    }
}
