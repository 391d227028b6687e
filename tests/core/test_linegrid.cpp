/*
 * Checks how the grid of per-line settings keeps step with the document's text. A typical test
 * fills Memo1, runs SyncLineGrid, puts rows of its own into doc.lineTable, changes the text and
 * syncs again, then compares whole rows. Grid row 0 holds the headers and settings rows count from
 * 1, so line n of the text goes with row n. Rows past the end of the text stay stored though they
 * are no longer visible. A change of Memo1 reaches the table at the next SyncLineGrid.
 */
#include "model/linegrid.h"

#include "model/linerules.h"
#include "tests/support/testdocument.h"

#include <gtest/gtest.h>

namespace {

// Numbering starts at 1 so that a line's text names its grid row: lines(2) gives 行1 and 行2 for
// rows 1 and 2.
QStringList lines(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("行%1").arg(i);
    return l;
}

// A row as the line panel would leave it, told apart by its colour.
LineSettings ownRow(const QString& text, int colorIndex)
{
    // Face, bold and scale all differ from the default row, so a reset shows up even with colour
    // 0. Italic, underline, strike-out and effect stay empty.
    LineSettings r;
    r.Text = text;
    r.FontName = QStringLiteral("ＭＳ 明朝");
    // The index goes straight into the colour list and must lie within it; 9 gives 赤色, 15 gives
    // 「その他」の色.
    r.FontColor = StandardColors::lineNames()[colorIndex];
    r.FontBold = QStringLiteral("太");
    r.Bai = QStringLiteral("150");
    return r;
}

LineSettings withText(LineSettings row, const QString& text)
{
    // The row is a copy, so a default row, whose Text is empty, can be given a text inside an
    // expectation.
    row.Text = text;
    return row;
}

class LineGrid : public ::testing::Test
{
protected:
    // Must stay declared before doc: members are initialised in this order, and doc refers into t.
    TestDocument t;
    Document& doc = t.doc;
};

} // namespace

TEST_F(LineGrid, DefaultRowFollowsTheDocument)
{
    DocumentSettings& s = doc.settings;
    s.Font.Name = QStringLiteral("ＭＳ Ｐ明朝");
    s.Font.Style = FontStyle::Bold | FontStyle::StrikeOut;
    s.Scolor = 15;
    s.RGfontstyle = 2;
    s.cbai.setPosition(40);
    // Text, FontItalic and FontUnderline are left empty: a style that is off is an empty string,
    // not a word of its own.
    LineSettings expected;
    expected.FontName = QStringLiteral("ＭＳ Ｐ明朝");
    expected.FontColor = QStringLiteral("「その他」の色");
    expected.FontBold = QStringLiteral("太");
    expected.FontStrikeout = QStringLiteral("取");
    expected.Effect = QStringLiteral("白");
    expected.Bai = QStringLiteral("40");
    EXPECT_EQ(DefaultLineSettings(doc), expected);

    // The settings are read anew at each call, so no sync is needed between these checks.
    s.RGfontstyle = 1;
    EXPECT_EQ(DefaultLineSettings(doc).Effect, QStringLiteral("影"));
    s.RGfontstyle = 0;
    EXPECT_EQ(DefaultLineSettings(doc).Effect, QString());
}

TEST_F(LineGrid, ColourListWithoutChoiceStillGivesAName)
{
    // With no colour chosen the name falls back to 黒色, the entry at index 0, so the row never gets
    // an empty colour here.
    doc.settings.Scolor = -1;
    EXPECT_EQ(DefaultLineSettings(doc).FontColor, QStringLiteral("黒色"));
}

TEST_F(LineGrid, EmptyTextShowsOneDefaultRow)
{
    SyncLineGrid(doc);
    EXPECT_EQ(doc.lineTable.visibleRows(), 1);
    // The header row counts too: 1 header + 1 visible row = 2.
    EXPECT_EQ(doc.lineTable.rowCount(), 2);
    EXPECT_EQ(doc.lineTable.row(1), DefaultLineSettings(doc));
    EXPECT_FALSE(doc.RepaintSuppressed);
}

TEST_F(LineGrid, ReachingARowNeverSetResetsEveryRow)
{
    doc.settings.Memo1 = lines(3);
    SyncLineGrid(doc);
    doc.lineTable.setRow(2, ownRow(QStringLiteral("行2"), 9)); // 赤色
    // The fourth line needs row 4, which holds no settings yet. That one row makes the sync reset
    // rows 1 to 4, so the red of row 2 is lost as well.
    doc.settings.Memo1 = lines(4);
    SyncLineGrid(doc);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(doc.lineTable.row(r), withText(DefaultLineSettings(doc), QStringLiteral("行%1").arg(r)));
}

TEST_F(LineGrid, RowsBeyondTheTextComeBackWhenItGrows)
{
    doc.settings.Memo1 = lines(5);
    SyncLineGrid(doc);
    for (int r = 1; r <= 5; ++r)
        doc.lineTable.setRow(r, ownRow(QStringLiteral("行%1").arg(r), r));
    // Shrinking hides rows 4 and 5 without erasing them. Growing back then meets rows that are
    // already set, so the full reset does not happen.
    doc.settings.Memo1 = lines(3);
    SyncLineGrid(doc);
    EXPECT_EQ(doc.lineTable.visibleRows(), 3);
    doc.settings.Memo1 = lines(5);
    SyncLineGrid(doc);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(doc.lineTable.row(r), ownRow(QStringLiteral("行%1").arg(r), r)) << "row " << r;
}

TEST_F(LineGrid, RowsStayWithTheirNumbersWhenALineIsDeleted)
{
    doc.settings.Memo1 = QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    SyncLineGrid(doc);
    for (int r = 1; r <= 3; ++r)
        doc.lineTable.setRow(r, ownRow(doc.settings.Memo1[r - 1], r));
    // The texts move up by one while the settings stay: 乙 goes from row 2 to row 1 and takes
    // colour 1.
    doc.settings.Memo1.removeFirst();
    SyncLineGrid(doc);
    // 乙 and 丙 are drawn with rows 1 and 2; row 3 keeps its settings.
    EXPECT_EQ(doc.lineTable.row(1), ownRow(QStringLiteral("乙"), 1));
    EXPECT_EQ(doc.lineTable.row(2), ownRow(QStringLiteral("丙"), 2));
    // The sync wrote texts to rows 1 and 2 only, so row 3 still carries 丙 from before the
    // deletion.
    EXPECT_EQ(doc.lineTable.row(3), ownRow(QStringLiteral("丙"), 3));
    EXPECT_EQ(doc.lineTable.visibleRows(), 2);
    // The result counts from 0, so drawn[0] belongs to row 1.
    const QVector<LineDrawing> drawn = ReadLineDrawings(doc, 2);
    EXPECT_EQ(drawn[0].color, StandardColors::value(1));
    EXPECT_EQ(drawn[1].color, StandardColors::value(2));
}

TEST_F(LineGrid, RowsWithAFontNameAreCompletedNotReset)
{
    doc.settings.Memo1 = lines(2);
    // A font name is what marks a row as set. These rows are stored before the first sync, which
    // must then fill gaps instead of resetting.
    LineSettings partial;
    partial.FontName = QStringLiteral("ＭＳ 明朝");
    partial.Effect = QStringLiteral("影");
    doc.lineTable.setRow(1, partial);
    doc.lineTable.setRow(2, ownRow(QString(), 9));
    SyncLineGrid(doc);
    LineSettings completed = partial;
    // Text, colour and scale are filled in because a row cannot do without them. An empty bold or
    // italic stays empty, since empty there means off.
    completed.Text = QStringLiteral("行1");
    completed.FontColor = QStringLiteral("黒色");
    completed.Bai = QStringLiteral("100");
    EXPECT_EQ(doc.lineTable.row(1), completed);
    EXPECT_EQ(doc.lineTable.row(2), ownRow(QStringLiteral("行2"), 9));
}

TEST_F(LineGrid, ClearEmptiesRowOneOnly)
{
    doc.settings.Memo1 = lines(3);
    SyncLineGrid(doc);
    for (int r = 1; r <= 3; ++r)
        doc.lineTable.setRow(r, ownRow(QStringLiteral("行%1").arg(r), r));
    // Drops the calls made so far, so the count below covers ClearLineTable alone.
    t.view.clearCalls();
    ClearLineTable(doc);
    // Without a font name row 1 counts as never set, and the next sync gives it the defaults
    // again.
    LineSettings emptied;
    emptied.Text = QStringLiteral("行1");
    EXPECT_EQ(doc.lineTable.row(1), emptied);
    EXPECT_EQ(doc.lineTable.row(2), ownRow(QStringLiteral("行2"), 2));
    EXPECT_EQ(doc.lineTable.row(3), ownRow(QStringLiteral("行3"), 3));
    // Back to the header and one row, although rows 2 and 3 can still be read through row().
    EXPECT_EQ(doc.lineTable.rowCount(), 2);
    EXPECT_EQ(t.view.count(QStringLiteral("syncLineGrid")), 1);
}

TEST_F(LineGrid, AfterAClearAnEarlierDocumentsRowsComeBackBeyondTheText)
{
    doc.settings.Memo1 = lines(3);
    SyncLineGrid(doc);
    doc.lineTable.setRow(3, ownRow(QStringLiteral("行3"), 11));
    ClearLineTable(doc);
    // With one line the sync looks at row 1 only, so its reset does not touch row 3.
    doc.settings.Memo1 = lines(1);
    SyncLineGrid(doc);
    EXPECT_EQ(doc.lineTable.row(1), withText(DefaultLineSettings(doc), QStringLiteral("行1")));
    // Rows 2 and 3 still have font names from before the clear, so this sync resets nothing and
    // row 3 returns with colour 11.
    doc.settings.Memo1 = lines(3);
    SyncLineGrid(doc);
    EXPECT_EQ(doc.lineTable.row(3), ownRow(QStringLiteral("行3"), 11));
}

TEST_F(LineGrid, SyncSelectsTheColourOfTheSelectionsTopRow)
{
    doc.settings.Memo1 = lines(3);
    SyncLineGrid(doc);
    doc.lineTable.setRow(2, ownRow(QStringLiteral("行2"), 15));
    LineSettings odd = ownRow(QStringLiteral("行3"), 0);
    odd.FontColor = QStringLiteral("朱色");
    doc.lineTable.setRow(3, odd);
    struct Case
    {
        int top;
        int index;
    };
    // Row 1 has the default 黒色, index 0. The name 朱色 is not in the list and row 9 is not in the
    // text, and both give -1.
    for (const Case c : {Case{1, 0}, Case{2, 15}, Case{3, -1}, Case{9, -1}}) {
        t.view.selectionTopRow = c.top;
        SyncLineGrid(doc);
        EXPECT_EQ(doc.linePanel.colorIndex, c.index) << "top row " << c.top;
    }
}

TEST_F(LineGrid, ResetShowsTheDocumentsValuesInThePanel)
{
    DocumentSettings& s = doc.settings;
    s.Memo1 = lines(2);
    s.Font.Style = FontStyle::Italic | FontStyle::Underline;
    s.RGfontstyle = 1;
    s.cbai.setPosition(70);
    // Values unlike the document's, so it can be told whether the reset touches the colour and the
    // font name.
    doc.linePanel.colorIndex = 4;
    doc.linePanel.fontName = QStringLiteral("ＭＳ 明朝");
    ResetLineTable(doc);
    const LinePanelState& p = doc.linePanel;
    EXPECT_FALSE(p.bold);
    EXPECT_TRUE(p.italic);
    EXPECT_TRUE(p.underline);
    EXPECT_FALSE(p.strikeout);
    EXPECT_EQ(p.effect, 1);
    EXPECT_EQ(p.scale.position, 70);
    EXPECT_EQ(doc.labels.value(QStringLiteral("Llinefontcbai")), QStringLiteral("70%"));
    // The font list and the colour box are left as they were.
    EXPECT_EQ(p.colorIndex, 4);
    EXPECT_EQ(p.fontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(t.view.count(QStringLiteral("syncLinePanel")), 1);
    // The rows are reset along with the panel, down to the last line.
    EXPECT_EQ(doc.lineTable.row(2).FontItalic, QStringLiteral("斜"));
    EXPECT_EQ(doc.lineTable.row(2).FontBold, QString());
}

TEST_F(LineGrid, GridShowsHeadersTextsAndFields)
{
    doc.settings.Memo1 = QStringList{QStringLiteral("あ"), QStringLiteral("い")};
    SyncLineGrid(doc);
    const LineTable& table = doc.lineTable;
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.columnCount(), 9);
    const QStringList headers
        = {"<全選択>", "ﾌｫﾝﾄ", "色", "太字", "斜体", "下線", "取消線", "効果", "横方向"};
    // Headers come through the same data() call as the cells, from row 0.
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(table.data(table.index(0, c)).toString(), headers[c]);
    EXPECT_EQ(table.data(table.index(2, 0)).toString(), QStringLiteral("い"));
    EXPECT_EQ(table.data(table.index(2, 1)).toString(), QStringLiteral("@ＭＳ ゴシック"));
    EXPECT_EQ(table.data(table.index(2, 2)).toString(), QStringLiteral("黒色"));
    EXPECT_EQ(table.data(table.index(2, 8)).toString(), QStringLiteral("100"));
}
