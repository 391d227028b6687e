/*
 * Checks how the text kept for one line of a document turns into drawing values: colour, effect,
 * scale and font styles. Single rows go straight to ReadLineSettings with a stand-alone custom
 * colour and previous effect, while the last test reads a whole table through ReadLineDrawings,
 * where the effect of one line feeds the next. Text that isn't recognised gives a fallback value
 * in these cases, not an error.
 */
#include "model/linerules.h"

#include "model/document.h"
#include "tests/support/testdocument.h"

#include <gtest/gtest.h>

namespace {
LineSettings row(const char* color, const char* effect, const char* bai, const char* strikeout = "")
{
    LineSettings r;
    r.FontName = QStringLiteral("@ＭＳ 明朝");
    r.FontColor = QString::fromUtf8(color);
    r.Effect = QString::fromUtf8(effect);
    r.Bai = QString::fromUtf8(bai);
    r.FontStrikeout = QString::fromUtf8(strikeout);
    return r;
}
} // namespace

TEST(LineRules, RowToDrawingValues)
{
    // Both values differ from the fallbacks, so a case shows where its result came from: 0x123456
    // can only be the user-made colour, and effect 2 for "光" can only be the previous line's.
    constexpr ColorValue custom = 0x00123456;
    constexpr int previous = 2;
    struct Case
    {
        const char* name;
        LineSettings row;
        ColorValue color;
        int effect;
        int scale;
        bool strikeout;
    };
    const Case cases[] = {
        {"plain", row("黒色", "", "100"), 0x000000, 0, 100, false},
        {"standard colour", row("赤色", "影", "50"), 0x0000FF, 1, 50, false},
        {"user-made colour", row("「その他」の色", "白", "100"), custom, 2, 100, false},
        // The document list's wording is not a line colour.
        {"document's name for it", row("その他", "", "100"), 0, 0, 100, false},
        {"unknown colour", row("朱色", "", "100"), 0, 0, 100, false},
        {"unknown effect", row("黒色", "光", "100"), 0, previous, 100, false},
        {"scale from a file", row("黒色", "", "250"), 0, 0, 250, false},
        {"negative scale", row("黒色", "", "-3"), 0, 0, -3, false},
        {"empty scale", row("黒色", "", ""), 0, 0, 100, false},
        {"scale not a number", row("黒色", "", "12a"), 0, 0, 100, false},
        {"any strike-out mark", row("黒色", "", "100", "x"), 0, 0, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineDrawing d = ReadLineSettings(c.row, custom, previous);
        EXPECT_EQ(d.fontName, QStringLiteral("@ＭＳ 明朝"));
        EXPECT_EQ(d.color, c.color);
        EXPECT_EQ(d.effect, c.effect);
        EXPECT_EQ(d.scale, c.scale);
        EXPECT_EQ(d.style, c.strikeout ? FontStyles(FontStyle::StrikeOut) : FontStyles());
    }
}

TEST(LineRules, AnyMarkSwitchesItsStyleOn)
{
    // Bai and Effect stay empty here. The marks are a question mark, a character and a single
    // space: any text that isn't empty counts, so trimming it first would lose the underline.
    LineSettings r;
    r.FontBold = QStringLiteral("?");
    r.FontItalic = QStringLiteral("斜");
    r.FontUnderline = QStringLiteral(" ");
    EXPECT_EQ(ReadLineSettings(r, 0, 0).style, FontStyle::Bold | FontStyle::Italic | FontStyle::Underline);
}

TEST(LineRules, ColourIndexInTheLineList)
{
    EXPECT_EQ(LineColorIndex(QStringLiteral("黒色")), 0);
    EXPECT_EQ(LineColorIndex(QStringLiteral("白色")), 14);
    EXPECT_EQ(LineColorIndex(QStringLiteral("「その他」の色")), 15);
    EXPECT_EQ(LineColorIndex(QStringLiteral("その他")), -1);
    EXPECT_EQ(LineColorIndex(QString()), -1);
}

TEST(LineRules, UnknownEffectCarriesTheLineBefore)
{
    TestDocument t;
    t.doc.settings.RGfontstyle = 1; // the document's shadow, for line 1
    const char* effects[] = {"？", "白", "x", "", "x"};
    for (int r = 1; r <= 5; ++r)
        t.doc.lineTable.setRow(r, row("黒色", effects[r - 1], "100"));
    const QVector<LineDrawing> lines = ReadLineDrawings(t.doc, 5);
    ASSERT_EQ(lines.size(), 5);
    const int expected[] = {1, 2, 2, 0, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lines[i].effect, expected[i]) << "line " << i + 1;
}
