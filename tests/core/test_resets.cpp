/*
 * Tests the three resets that bring a document back to its starting settings, and how they differ
 * in what they leave alone. The tests first move everything away from the reset values with
 * changeEverything, then run a reset on that document and look at settings, labels, line table and
 * the calls the test view recorded. Two tests run all three resets and check what they share; a
 * table then sets out their differences. The last ones hook into the view's calls to look at the
 * document while a reset is still running, because the order of its steps matters as well as the
 * result.
 */
#include "model/resets.h"

#include "model/linegrid.h"
#include "tests/support/everysetting.h"
#include "tests/support/testdocument.h"

#include <gtest/gtest.h>

namespace {

using Reset = void (*)(Document&);

struct NamedReset
{
    const char* name;
    Reset reset;
};
// Tests below pick resets by index, so a new entry belongs at the end; another order would pair
// the expectations with the wrong functions.
const NamedReset kResets[] = {
    {"ResetDocument", ResetDocument},
    {"ResetBeforeOpen", ResetBeforeOpen},
    {"ResetBeforeSettingsRead", ResetBeforeSettingsRead},
};

// Every setting away from its reset value, the point panel's labels shown
// and the line grid in step, with no calls recorded yet.
void changeEverything(TestDocument& t)
{
    // Comes first, so that the grid is synced with the changed settings. The recorded calls are
    // cleared last, which lets tests count only what the reset itself does.
    changeEverySetting(t);
    Document& doc = t.doc;
    doc.setStatusFileName(QStringLiteral("a.mvf"));
    doc.setLabel(QStringLiteral("Lpoint"), QStringLiteral("250"));
    doc.setLabel(QStringLiteral("LpointH"), QStringLiteral("88"));
    SyncLineGrid(doc);
    t.view.clearCalls();
}

} // namespace

TEST(Resets, SettingsTakeTheirResetValues)
{
    for (const NamedReset& r : kResets) {
        SCOPED_TRACE(r.name);
        // A fresh document for each reset, or the second one would start from values the first had
        // already reset.
        TestDocument t;
        changeEverything(t);
        r.reset(t.doc);
        const DocumentSettings& s = t.doc.settings;
        EXPECT_EQ(s.Font.Name, QStringLiteral("@ＭＳ ゴシック"));
        EXPECT_EQ(s.Font.Style, FontStyles());
        EXPECT_EQ(s.Font.Color, 0u);
        EXPECT_EQ(s.Scolor, 0);
        EXPECT_EQ(s.RGfontstyle, 0);
        EXPECT_EQ(s.SEfont.text, QStringLiteral("2"));
        EXPECT_EQ(s.CBfontshadow1, 7);
        EXPECT_EQ(s.CBfontshadow2, 3);
        EXPECT_EQ(s.RGSIZE, 0);
        EXPECT_EQ(s.RGSET, 1);
        EXPECT_EQ(s.cbai.position, 100);
        EXPECT_EQ(s.cbaiH.position, 0);
        EXPECT_FALSE(s.Penline);
        EXPECT_EQ(s.waku, 0);
        EXPECT_EQ(s.penstyle, 0);
        EXPECT_EQ(s.pencolor, 0);
        EXPECT_EQ(s.penwidth.text, QStringLiteral("1"));
        EXPECT_EQ(s.wakuset.position, 100);
        EXPECT_FALSE(s.Penbrush);
        EXPECT_EQ(s.brushstyle, 0);
        EXPECT_EQ(s.brushcolor, 0);
        EXPECT_FALSE(s.BG);
        EXPECT_EQ(s.BGstyle, 0);
        EXPECT_EQ(s.BGcolor, 0);
        EXPECT_EQ(s.hani, 0);
        EXPECT_FALSE(s.haniC);
        EXPECT_FALSE(s.CBlinefont);
        EXPECT_EQ(s.displayMode, DisplayMode::Real);
        EXPECT_FALSE(t.doc.RepaintSuppressed);
        // These labels show percentages kept elsewhere, so they have to follow the settings back
        // to 100%.
        for (const char* label : {"Lbai2", "LbaiH", "Lwakuset2"})
            EXPECT_EQ(t.doc.labels.value(QLatin1String(label)), QStringLiteral("100%")) << label;
        // At least once is enough here: how often the indicators are refreshed is left open.
        EXPECT_GE(t.view.count(QStringLiteral("syncIndicators")), 1);
        EXPECT_EQ(t.view.selectedFontName, QStringLiteral("@ＭＳ ゴシック"));
    }
}

TEST(Resets, ShadowColourMarginsSizesOutlineAndPaperSurvive)
{
    for (const NamedReset& r : kResets) {
        SCOPED_TRACE(r.name);
        TestDocument t;
        changeEverything(t);
        // Copied after the changes and before the reset, as the values that must survive are the
        // changed ones.
        const DocumentSettings before = t.doc.settings;
        const auto shadowColour = t.doc.CustomShadowColor;
        r.reset(t.doc);
        const DocumentSettings& s = t.doc.settings;
        // Makes sure the colour was really changed; with 0 on both sides the next check would also
        // pass for a reset that clears it.
        EXPECT_NE(shadowColour, 0u);
        EXPECT_EQ(t.doc.CustomShadowColor, shadowColour);
        EXPECT_EQ(t.doc.CustomFontColor, 0u);
        EXPECT_EQ(t.doc.CustomPenColor, 0u);
        EXPECT_EQ(t.doc.CustomBrushColor, 0u);
        EXPECT_EQ(t.doc.CustomBackgroundColor, 0u);
        // Pointers to members let one loop compare the same box in both copies of the settings.
        for (auto box : {&DocumentSettings::haniX, &DocumentSettings::haniY, &DocumentSettings::haniX2,
                         &DocumentSettings::haniY2, &DocumentSettings::haniw, &DocumentSettings::haniH,
                         &DocumentSettings::SEfontoutline})
            EXPECT_EQ((s.*box).text, (before.*box).text);
        EXPECT_EQ(t.printer.orientation(), QPageLayout::Landscape);
        EXPECT_EQ(t.printer.paperSize(), 11);
    }
}

TEST(Resets, WhatEachResetDoesToTextWindowAndPointPanel)
{
    struct Case
    {
        NamedReset reset;
        bool textKept;
        // These go together: a reset either starts all of them over or touches none.
        bool windowStartsOver; // position, dialog names, tab page, point panel
        bool statusEmptied;
    };
    // ResetDocument drops the text and starts the window over. ResetBeforeOpen drops the text but
    // leaves window, dialog names and status file name. ResetBeforeSettingsRead keeps the text and
    // the window and only empties the status file name.
    const Case cases[] = {
        {kResets[0], false, true, true},
        {kResets[1], false, false, false},
        {kResets[2], true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reset.name);
        TestDocument t;
        changeEverything(t);
        c.reset.reset(t.doc);
        const Document& doc = t.doc;
        // The changed document has four lines of text, so a kept text still counts 4.
        EXPECT_EQ(doc.settings.Memo1.size(), c.textKept ? 4 : 0);
        EXPECT_EQ(t.view.count(QStringLiteral("moveWindow(0,0)")), c.windowStartsOver ? 1 : 0);
        EXPECT_EQ(t.view.count(QStringLiteral("showTextPage")), c.windowStartsOver ? 1 : 0);
        EXPECT_EQ(doc.openDialogFileName.isEmpty(), c.windowStartsOver);
        EXPECT_EQ(doc.saveDialogFileName.isEmpty(), c.windowStartsOver);
        EXPECT_EQ(doc.settings.SEpoint.text,
                  c.windowStartsOver ? QStringLiteral("100") : QStringLiteral("250"));
        // QString() here means that the label has no text or no entry at all; value() gives an
        // empty string for both.
        EXPECT_EQ(doc.labels.value(QStringLiteral("Lpoint")),
                  c.windowStartsOver ? QString() : QStringLiteral("250"));
        EXPECT_EQ(doc.labels.value(QStringLiteral("LpointH")),
                  c.windowStartsOver ? QString() : QStringLiteral("88"));
        EXPECT_EQ(doc.statusFileName.isEmpty(), c.statusEmptied);
        EXPECT_EQ(t.view.count(QStringLiteral("updateEditorStatus")), 1);
    }
}

TEST(ResetDocument, NewWithPerLineSettingsOnEmptiesTheVisibleTable)
{
    TestDocument t;
    changeEverything(t);
    // Copied before the reset, to show afterwards that the row was left as it was and not filled
    // with defaults.
    const LineSettings row2 = t.doc.lineTable.row(2);
    ResetDocument(t.doc);
    EXPECT_FALSE(t.doc.settings.CBlinefont);
    EXPECT_EQ(t.doc.lineTable.visibleRows(), 1);
    const LineSettings row1 = t.doc.lineTable.row(1);
    EXPECT_TRUE(row1.FontName.isEmpty() && row1.FontColor.isEmpty() && row1.Bai.isEmpty()
                && row1.FontBold.isEmpty() && row1.Effect.isEmpty());
    // Rows past the first are kept for a text that grows back to them.
    EXPECT_EQ(t.doc.lineTable.row(2), row2);
}

TEST(ResetDocument, PreviewIsHiddenWhileItRuns)
{
    TestDocument t;
    changeEverything(t);
    // Set beforehand to show that the reset clears it by itself, and does so before the editor
    // status is updated.
    t.doc.RepaintSuppressed = true;
    // Starts as true so that the test also fails when the awaited call never comes.
    bool suppressedInside = true;
    t.view.onCall = [&](const QString& call) {
        if (call == QStringLiteral("updateEditorStatus"))
            suppressedInside = t.doc.RepaintSuppressed;
    };
    ResetDocument(t.doc);
    // Hiding must be the very first call and showing the very last, so that no step in between is
    // seen in the preview.
    EXPECT_EQ(t.view.calls.first(), QStringLiteral("setPreviewVisible(false)"));
    EXPECT_EQ(t.view.calls.last(), QStringLiteral("setPreviewVisible(true)"));
    EXPECT_EQ(t.view.calls[1], QStringLiteral("moveWindow(0,0)"));
    EXPECT_FALSE(suppressedInside);
    EXPECT_FALSE(t.doc.RepaintSuppressed);
}

TEST(ResetBeforeOpen, TableIsResetOverTheOldTextBeforeItIsEmptied)
{
    // ResetDocument is left out: it empties the first row, while these two fill the rows with the
    // reset settings.
    for (const NamedReset& r : {kResets[1], kResets[2]}) {
        SCOPED_TRACE(r.name);
        TestDocument t;
        changeEverything(t);
        const QStringList oldText = t.doc.settings.Memo1;
        // No text has -1 lines, so a reset that never syncs the line panel fails the comparison
        // below.
        qsizetype linesAtPanel = -1;
        bool suppressedAtPanel = false;
        t.view.onCall = [&](const QString& call) {
            if (call == QStringLiteral("syncLinePanel")) {
                // Read in the middle of the reset: ResetBeforeOpen has no text left once it
                // returns, so only here can the old line count be seen.
                linesAtPanel = t.doc.settings.Memo1.size();
                suppressedAtPanel = t.doc.RepaintSuppressed;
            }
        };
        r.reset(t.doc);
        EXPECT_EQ(linesAtPanel, oldText.size());
        EXPECT_TRUE(suppressedAtPanel);
        EXPECT_FALSE(t.doc.RepaintSuppressed);
        // Rows of the old lines hold the settings just reset.
        for (int row = 1; row <= oldText.size(); ++row) {
            // Asked for after the reset, so the defaults come from the settings just reset. Rows
            // count from 1 and the text from 0: row 1 takes oldText[0].
            LineSettings expected = DefaultLineSettings(t.doc);
            expected.Text = oldText[row - 1];
            EXPECT_EQ(t.doc.lineTable.row(row), expected) << "row " << row;
        }
        EXPECT_EQ(t.doc.lineTable.row(1).FontColor, QStringLiteral("黒色"));
        EXPECT_EQ(t.doc.labels.value(QStringLiteral("Llinefontcbai")), QStringLiteral("100%"));
        EXPECT_EQ(t.view.windowPosition, QPoint(-1, -1));
    }
}
