/*
 * Checks how the line panel and the grid of per-line settings act on each other. A press on a
 * header becomes a selection of whole rows or columns; a control's handler takes a selection and
 * writes its own column in those rows; a click in the grid goes the other way and copies the
 * fields of the selection's top row into doc.linePanel. The document holds both sides and the
 * RepaintSuppressed flag that is on during either transfer. Lines prepares four synced rows and an
 * empty call log, so the repaints counted later come from the handlers. Editing a column repaints
 * only while CBlinefont is on, whereas the reset and the switch repaint regardless.
 */
#include "commands/linepanel.h"

#include "model/linegrid.h"
#include "model/linerules.h"
#include "persist/settingsfile.h"
#include "tests/support/testdocument.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString Mincho = QStringLiteral("ＭＳ 明朝");
// Has to equal the number of texts in Lines: header clicks take their last row from it, and rows()
// reads up to it.
constexpr int Rows = 4;

struct Lines : TestDocument
{
    // Four lines whose rows hold the document's settings, as after the page
    // first came to the front.
    explicit Lines(bool linesOn = false)
    {
        doc.settings.Memo1
            = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四")};
        // Stored directly instead of through a handler, since here it is a starting state and not
        // an action to check.
        doc.settings.CBlinefont = linesOn;
        // Must follow the text, since it makes one row for each line and fills it with the
        // defaults.
        SyncLineGrid(doc);
        // Forgets the calls of the set-up, so that counts start at zero for the test.
        view.clearCalls();
    }
    int repaints() const { return view.count(QStringLiteral("previewImageChanged")); }
    QList<LineSettings> rows() const
    {
        QList<LineSettings> all;
        // Row 0 is the header, so reading starts at 1 and row r ends up at index r - 1 of the
        // list.
        for (int r = 1; r <= Rows; ++r)
            all.append(doc.lineTable.row(r));
        return all;
    }
};

LineGridSelection rowHeader(int row)
{
    // Column 0 is the row header. The result is dereferenced at once, so row must be 1 to Rows; a
    // press outside that range yields no selection.
    return *SGlinefontMouseDown(0, row, Rows);
}

LineGridSelection columnHeader(int column)
{
    // Takes columns 1 to 8. Column 0 here would be the corner, which selects the whole grid.
    return *SGlinefontMouseDown(column, 0, Rows);
}

LineGridSelection cell(int column, int row)
{
    // The order is first and last column, first and last row, then the column and row of the
    // current cell.
    return {column, column, row, row, column, row};
}

// The field of a grid column (0 is the row's text).
QString LineSettings::*fieldOf(int column)
{
    // The order has to follow the grid's columns, because the column number is the index, from 0
    // to 8. Pointers to members let a test change one field by number: with column 3,
    // expected.*fieldOf(3) sets FontBold.
    static QString LineSettings::*const fields[] = {
        &LineSettings::Text,          &LineSettings::FontName,   &LineSettings::FontColor,
        &LineSettings::FontBold,      &LineSettings::FontItalic, &LineSettings::FontUnderline,
        &LineSettings::FontStrikeout, &LineSettings::Effect,     &LineSettings::Bai,
    };
    return fields[column];
}

} // namespace

TEST(LinePanel, HeaderAndCornerClicksSelectWholeRowsAndColumns)
{
    struct Case
    {
        const char* press;
        int column;
        int row;
        std::optional<LineGridSelection> selection;
    };
    // A selection starts at column 1 and row 1 and leaves the headers out, so row header 2 gives
    // columns 1 to 8 of row 2. A press on a data cell gives no selection from here, nor does one
    // outside the grid or below the last row.
    const Case cases[] = {
        {"row header 2", 0, 2, LineGridSelection{1, 8, 2, 2, 1, 2}},
        {"column header 横方向", 8, 0, LineGridSelection{8, 8, 1, Rows, 8, 1}},
        {"column header ﾌｫﾝﾄ", 1, 0, LineGridSelection{1, 1, 1, Rows, 1, 1}},
        {"corner <全選択>", 0, 0, LineGridSelection{1, 8, 1, Rows, 1, 1}},
        {"data cell", 3, 2, std::nullopt},
        {"no cell", -1, -1, std::nullopt},
        {"row header past the last row", 0, Rows + 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SGlinefontMouseDown(c.column, c.row, Rows), c.selection) << c.press;
}

// Each control writes its own column, in the rows of the selection only, and
// only when the selection reaches that column.
TEST(LinePanel, AControlWritesItsColumnOfTheSelectedRowsOnly)
{
    struct Case
    {
        const char* edit;
        LineGridSelection selection;
        std::function<void(Document&, const LineGridSelection&)> run;
        // The grid column that the control is expected to write, whatever columns are selected.
        int column;
        QString value;
        // Grid rows, counted from 1. If the list is empty, no row may change and value is not
        // looked at.
        QList<int> changedRows;
    };
    // What counts is whether the control's column lies between the first and last selected column.
    // Underline is column 5, so a selection of 3 to 6 reaches it; the scale is column 8, so 1 to 7
    // does not. Selecting only the font cell of row 2 does not let bold through, though the row is
    // right.
    const Case cases[] = {
        {"row 2 bold",
         rowHeader(2),
         [](Document& d, const LineGridSelection& s) { LineStyleBoxClick(d, s, FontStyle::Bold, true); },
         3,
         QStringLiteral("太"),
         {2}},
        {"only the font cell of row 2, then bold",
         cell(1, 2),
         [](Document& d, const LineGridSelection& s) { LineStyleBoxClick(d, s, FontStyle::Bold, true); },
         3,
         QString(),
         {}},
        {"<全選択> red",
         *SGlinefontMouseDown(0, 0, Rows),
         [](Document& d, const LineGridSelection& s) { LBlinefontcolorClick(d, s, 9); },
         2,
         QStringLiteral("赤色"),
         {1, 2, 3, 4}},
        {"rows 2-3 その他",
         LineGridSelection{1, 8, 2, 3, 1, 2},
         [](Document& d, const LineGridSelection& s) { LBlinefontcolorClick(d, s, 15); },
         2,
         QStringLiteral("「その他」の色"),
         {2, 3}},
        {"font column, a face",
         columnHeader(1),
         [](Document& d, const LineGridSelection& s) { LBlinefontClick(d, s, Mincho); },
         1,
         Mincho,
         {1, 2, 3, 4}},
        {"italic cell of row 4",
         cell(4, 4),
         [](Document& d, const LineGridSelection& s) { LineStyleBoxClick(d, s, FontStyle::Italic, true); },
         4,
         QStringLiteral("斜"),
         {4}},
        {"underline over columns 3-6 of row 1",
         LineGridSelection{3, 6, 1, 1, 3, 1},
         [](Document& d, const LineGridSelection& s) { LineStyleBoxClick(d, s, FontStyle::Underline, true); },
         5,
         QStringLiteral("下"),
         {1}},
        {"strike-out, selection in column 7",
         cell(7, 1),
         [](Document& d, const LineGridSelection& s) { LineStyleBoxClick(d, s, FontStyle::StrikeOut, true); },
         6,
         QString(),
         {}},
        {"effect column, 影付き",
         columnHeader(7),
         [](Document& d, const LineGridSelection& s) { RGlinefontstyleClick(d, s, 1); },
         7,
         QStringLiteral("影"),
         {1, 2, 3, 4}},
        {"row 3 白抜き",
         rowHeader(3),
         [](Document& d, const LineGridSelection& s) { RGlinefontstyleClick(d, s, 2); },
         7,
         QStringLiteral("白"),
         {3}},
        {"scale over columns 1-7",
         LineGridSelection{1, 7, 1, Rows, 1, 1},
         [](Document& d, const LineGridSelection& s) { SElinefont2Change(d, s, 150); },
         8,
         QString(),
         {}},
        {"scale of rows 1-2",
         LineGridSelection{8, 8, 1, 2, 8, 1},
         [](Document& d, const LineGridSelection& s) { SElinefont2Change(d, s, 150); },
         8,
         QStringLiteral("150"),
         {1, 2}},
        {"no selection",
         LineGridSelection{},
         [](Document& d, const LineGridSelection& s) { LBlinefontcolorClick(d, s, 9); },
         2,
         QString(),
         {}},
    };
    for (const Case& c : cases) {
        // The rows are written in both states. With line settings on, the one repaint is expected
        // even where no row changes, as for the empty selection.
        for (const bool linesOn : {false, true}) {
            SCOPED_TRACE(std::string(c.edit) + (linesOn ? ", line settings on" : ", line settings off"));
            Lines t(linesOn);
            // Taken before the edit. The expected row is this copy with a single field replaced,
            // so a handler that touches another column or another row is caught.
            const QList<LineSettings> before = t.rows();
            c.run(t.doc, c.selection);
            for (int r = 1; r <= Rows; ++r) {
                LineSettings expected = before[r - 1];
                if (c.changedRows.contains(r))
                    expected.*fieldOf(c.column) = c.value;
                EXPECT_EQ(t.doc.lineTable.row(r), expected) << "row " << r;
            }
            // One repaint at the end, and only while the rows are used.
            EXPECT_EQ(t.repaints(), linesOn ? 1 : 0);
            EXPECT_FALSE(t.doc.RepaintSuppressed);
            // A colour of the list never opens the colour dialog, "その他" neither.
            EXPECT_TRUE(t.dialogs.colorRequests.isEmpty());
        }
    }
}

TEST(LinePanel, NothingRepaintsWhileTheRowsAreWritten)
{
    // Line settings have to be on, or there would be no repaint to hold back.
    Lines t(true);
    bool suppressedWhileWriting = false;
    // The table reports a change while the handler is still at work, the one moment at which the
    // flag can be seen on; after the return it is off again. Without a report the variable stays
    // false and the test fails.
    QObject::connect(&t.doc.lineTable, &LineTable::dataChanged,
                     [&] { suppressedWhileWriting = t.doc.RepaintSuppressed; });
    LBlinefontcolorClick(t.doc, columnHeader(2), 9);
    EXPECT_TRUE(suppressedWhileWriting);
    EXPECT_FALSE(t.doc.RepaintSuppressed);
    EXPECT_EQ(t.repaints(), 1);
}

TEST(LinePanel, TheScaleLabelFollowsOnlyAWrittenScale)
{
    Lines t;
    // Gives the label a known text, so that staying unchanged can be told from never having been
    // set.
    t.doc.setLabel(QStringLiteral("Llinefontcbai"), QStringLiteral("100%"));
    // Column 7 does not reach the scale: the bar moves to 120, but the label goes on showing the
    // last figure written.
    SElinefont2Change(t.doc, cell(7, 1), 120);
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("Llinefontcbai")), QStringLiteral("100%"));
    EXPECT_EQ(t.doc.linePanel.scale.position, 120);
    // Column 8 is the scale itself, so the row is written and the label follows.
    SElinefont2Change(t.doc, cell(8, 1), 130);
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("Llinefontcbai")), QStringLiteral("130%"));
}

TEST(LinePanel, DoubleClickOnTheScaleGroupGivesEverySelectedRow100)
{
    Lines t(true);
    // The bar shows row 1 at 100 already; the other rows differ.
    for (int r = 2; r <= Rows; ++r) {
        // Gives rows 2, 3 and 4 the scales 80, 120 and 160, all different from 100.
        LineSettings row = t.doc.lineTable.row(r);
        row.Bai = QString::number(40 * r);
        t.doc.lineTable.setRow(r, row);
    }
    // The top row of a column selection is row 1, so the bar moves to that row's 100.
    SGlinefontClick(t.doc, columnHeader(8));
    ASSERT_EQ(t.doc.linePanel.scale.position, 100);
    // The click on the grid repaints too, and that call must not count below.
    t.view.clearCalls();
    // The bar stands at 100 already and does not move. The rows have to be written all the same,
    // so the write cannot depend on a change of position.
    GBlinefontcbaiDblClick(t.doc, columnHeader(8));
    for (int r = 1; r <= Rows; ++r)
        EXPECT_EQ(t.doc.lineTable.row(r).Bai, QStringLiteral("100")) << r;
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("Llinefontcbai")), QStringLiteral("100%"));
    EXPECT_EQ(t.repaints(), 1);

    // Without the scale column the bar moves and no row changes.
    SElinefont2Change(t.doc, cell(8, 2), 170);
    // Row 2 is selected but column 8 is not, so the bar returns to 100 while the row keeps the 170
    // just written.
    GBlinefontcbaiDblClick(t.doc, cell(3, 2));
    EXPECT_EQ(t.doc.linePanel.scale.position, 100);
    EXPECT_EQ(t.doc.lineTable.row(2).Bai, QStringLiteral("170"));
}

TEST(LinePanel, ShowingARowWritesNothing)
{
    Lines t(true);
    // Each field set here differs from the default row, so the panel can only show these values by
    // reading row 1.
    LineSettings first = t.doc.lineTable.row(1);
    first.FontBold = QStringLiteral("太");
    first.Effect = QStringLiteral("影");
    first.FontColor = QStringLiteral("赤色");
    first.FontName = Mincho;
    t.doc.lineTable.setRow(1, first);
    const QList<LineSettings> before = t.rows();

    // A drag over every column of rows 1 to 3.
    bool suppressedWhileShowing = false;
    // Runs in the middle of the click, when the panel is being shown. The flag has to be on then,
    // since a control that is set from code could otherwise answer as if the user had changed it.
    t.view.onCall = [&](const QString& call) {
        if (call == QStringLiteral("syncLinePanel"))
            suppressedWhileShowing = t.doc.RepaintSuppressed;
    };
    // The drag ended at column 8 of row 3, but the panel takes the top row of the selection and
    // not the current cell.
    SGlinefontClick(t.doc, LineGridSelection{1, 8, 1, 3, 8, 3});
    // A reference, so it also reflects the second click further down.
    const LinePanelState& panel = t.doc.linePanel;
    EXPECT_TRUE(panel.bold);
    EXPECT_FALSE(panel.italic);
    EXPECT_EQ(panel.effect, 1);
    EXPECT_EQ(panel.fontName, Mincho);
    EXPECT_EQ(panel.colorIndex, 9);
    EXPECT_EQ(t.rows(), before);
    EXPECT_TRUE(suppressedWhileShowing);
    EXPECT_FALSE(t.doc.RepaintSuppressed);
    EXPECT_EQ(t.repaints(), 1);

    // Without a selection the panel shows row 1.
    SGlinefontClick(t.doc, LineGridSelection{});
    EXPECT_EQ(panel.fontName, Mincho);
}

TEST(LinePanel, TheShownRowsFieldsAsThePanelShowsThem)
{
    struct Case
    {
        const char* field;
        QString effect;
        QString bai;
        QString color;
        int effectShown; // the group was at 2 before
        int scaleShown;
        int colorShown;
    };
    // An effect of no known form leaves the group at its former choice, while an empty one sets it
    // to 0. The scale is held to 1 to 200, so 250 shows as 200 and -3 as 1; an empty text or one
    // of no number shows as 100. A colour name outside the list, such as 紫, leaves no colour
    // selected, -1.
    const Case cases[] = {
        {"plain", QString(), QStringLiteral("80"), QStringLiteral("青色"), 0, 80, 11},
        {"shadow", QStringLiteral("影"), QStringLiteral("200"), QStringLiteral("白色"), 1, 200, 14},
        {"an effect of no form keeps the group", QStringLiteral("X"), QString(),
         QStringLiteral("「その他」の色"), 2, 100, 15},
        {"a scale beyond the bar", QStringLiteral("白"), QStringLiteral("250"), QStringLiteral("紫"), 2, 200,
         -1},
        {"a scale below it", QString(), QStringLiteral("-3"), QString(), 0, 1, -1},
        {"a scale of no number", QString(), QStringLiteral("abc"), QStringLiteral("黒色"), 0, 100, 0},
    };
    for (const Case& c : cases) {
        Lines t;
        LineSettings row = t.doc.lineTable.row(2);
        row.Effect = c.effect;
        row.Bai = c.bai;
        row.FontColor = c.color;
        t.doc.lineTable.setRow(2, row);
        // Starts the group away from 0 and 1, so that those results prove a change and a 2 for the
        // unknown effect proves that it was kept.
        t.doc.linePanel.effect = 2;
        SGlinefontClick(t.doc, rowHeader(2));
        EXPECT_EQ(t.doc.linePanel.effect, c.effectShown) << c.field;
        EXPECT_EQ(t.doc.linePanel.scale.position, c.scaleShown) << c.field;
        // The label shows the held figure like the bar, not the row's own text.
        EXPECT_EQ(t.doc.labels.value(QStringLiteral("Llinefontcbai")),
                  QStringLiteral("%1%").arg(c.scaleShown))
            << c.field;
        EXPECT_EQ(t.doc.linePanel.colorIndex, c.colorShown) << c.field;
        // The row keeps its text as it was, 250 or abc included; only the panel's view of it is
        // adjusted.
        EXPECT_EQ(t.doc.lineTable.row(2).Bai, c.bai) << c.field;
    }
}

// A row's scale of 250 from a file is shown as 200 and kept until the scale is written.
TEST(LinePanel, AScaleBeyondTheBarFromAFileIsKept)
{
    // A bare TestDocument, because the text and the rows are to come from the file.
    TestDocument t;
    ASSERT_TRUE(LoadSettingsFile(t.doc, QStringLiteral(MIVRO_TEST_DATA "/settings/lfont_bai_250.mvf"),
                                 LoadMode::OpenDocument));
    // Stops here if the file did not bring what the rest relies on: line settings switched on and
    // a scale past the bar's end.
    ASSERT_TRUE(t.doc.settings.CBlinefont);
    ASSERT_EQ(t.doc.lineTable.row(1).Bai, QStringLiteral("250"));
    // Showing the row moves the bar to 200. If that movement were taken for an edit, the 250 would
    // be overwritten.
    SGlinefontClick(t.doc, LineGridSelection{1, 8, 1, 1, 1, 1});
    EXPECT_EQ(t.doc.linePanel.scale.position, 200);
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("Llinefontcbai")), QStringLiteral("200%"));
    EXPECT_EQ(t.doc.lineTable.row(1).Bai, QStringLiteral("250"));
    // Drawing uses the file's figure.
    EXPECT_EQ(ReadLineDrawings(t.doc, 1).value(0).scale, 250);
    // Writing another column leaves it.
    LBlinefontcolorClick(t.doc, LineGridSelection{1, 8, 1, 1, 1, 1}, 3);
    EXPECT_EQ(t.doc.lineTable.row(1).Bai, QStringLiteral("250"));
    // The selection reaches column 8, so the bar's figure now replaces the one from the file.
    SElinefont2Change(t.doc, LineGridSelection{8, 8, 1, 1, 8, 1}, 199);
    EXPECT_EQ(t.doc.lineTable.row(1).Bai, QStringLiteral("199"));
}

TEST(LinePanel, ResetAllGivesEveryRowTheDocumentsSettings)
{
    for (const bool linesOn : {false, true}) {
        Lines t(linesOn);
        // Changed after Lines has synced, so the rows still hold the former defaults until the
        // reset.
        t.doc.settings.Font.Style = FontStyle::Italic;
        t.doc.settings.RGfontstyle = 2;
        t.doc.settings.cbai.setPosition(70);
        // Makes all four rows red, so the reset has something to undo in the colour column as
        // well.
        LBlinefontcolorClick(t.doc, columnHeader(2), 9);
        // Drops the repaint that the colour may have caused; with line settings on there was one.
        t.view.clearCalls();
        // The reset shows the panel first (a repaint with the rows in use shows it again).
        std::optional<bool> busyWhileResetting;
        t.view.onCall = [&](const QString& call) {
            // Only the first call is recorded. The optional also tells a panel that was never
            // shown from one shown without the hourglass: an empty value does not equal true.
            if (call == QStringLiteral("syncLinePanel") && !busyWhileResetting)
                busyWhileResetting = t.dialogs.busy;
        };
        BlinefontsetClick(t.doc);
        for (int r = 1; r <= Rows; ++r) {
            // Worked out after the reset from the document's present settings; its Text is empty
            // and has to be filled from the line.
            LineSettings expected = DefaultLineSettings(t.doc);
            expected.Text = t.doc.settings.Memo1[r - 1];
            EXPECT_EQ(t.doc.lineTable.row(r), expected) << r;
        }
        const LinePanelState& panel = t.doc.linePanel;
        EXPECT_TRUE(panel.italic);
        EXPECT_EQ(panel.effect, 2);
        EXPECT_EQ(panel.scale.position, 70);
        EXPECT_EQ(t.doc.labels.value(QStringLiteral("Llinefontcbai")), QStringLiteral("70%"));
        // The hourglass while it works; the repaint whether the rows are used or not.
        EXPECT_EQ(busyWhileResetting, true);
        EXPECT_FALSE(t.dialogs.busy);
        // Unlike the controls that write one column, the reset repaints with line settings off as
        // well.
        EXPECT_EQ(t.repaints(), 1) << linesOn;
        EXPECT_FALSE(t.doc.RepaintSuppressed);
    }
}

TEST(LinePanel, TheToolButtonSwitchesLineSettingsAndTheBoxFollows)
{
    Lines t;
    // The button's handler flips the setting itself, so two clicks lead back to off. Each click
    // updates the indicators and repaints once.
    SBlinefontClick(t.doc);
    EXPECT_TRUE(t.doc.settings.CBlinefont);
    SBlinefontClick(t.doc);
    EXPECT_FALSE(t.doc.settings.CBlinefont);
    EXPECT_EQ(t.view.count(QStringLiteral("syncIndicators")), 2);
    EXPECT_EQ(t.repaints(), 2);

    // The box's own click: the button follows, and a repaint.
    t.view.clearCalls();
    // The box's new state is stored first, since its handler is called after the box has changed.
    // The handler then has the indicators and the preview to bring up to date.
    t.doc.settings.CBlinefont = true;
    CBlinefontClick(t.doc);
    EXPECT_EQ(t.view.count(QStringLiteral("syncIndicators")), 1);
    EXPECT_EQ(t.repaints(), 1);
}
