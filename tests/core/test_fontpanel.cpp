/*
 * Calls the font panel's commands on a test document and checks the settings, the number of
 * preview repaints and the dialogs opened. A test queues font or colour answers first; a dialog
 * without an answer counts as cancelled. The colour tests follow one rule: the lists hold the
 * chosen entry, and a colour from a dialog is kept separately and used when no standard entry
 * applies.
 */
#include "commands/fontpanel.h"
#include "commands/stylepanels.h"
#include "model/documentfont.h"

#include "tests/support/testdocument.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The face a new document starts with, which the cancelled font dialog test relies on.
const QString Gothic = QStringLiteral("@ＭＳ ゴシック");
const QString Mincho = QStringLiteral("ＭＳ 明朝");
// The red part is in the lowest byte and the blue part in the highest, the reverse of the usual
// RRGGBB notation.
constexpr ColorValue Red = 0x0000FF;
constexpr ColorValue Blue = 0xFF0000;
// A value of RGfontstyle: 0 is no effect, 1 shadow and 2 outline.
constexpr int Shadow = 1;

// A document whose printer offers both faces used here, so either can be chosen by name.
struct Fonts : TestDocument
{
    Fonts() { printer.setFonts({Mincho, Gothic, QStringLiteral("IPAGothic")}); }
    // Counts from the creation of the document, so a test of a single operation needs a new one.
    int repaints() const { return view.count(QStringLiteral("previewImageChanged")); }
};

// One operation with its preparation and the number of repaints expected. The counts are kept
// apart for line settings off and on, because some operations repaint only while they are off.
struct RepaintCase
{
    const char* operation;
    std::function<void(Fonts&)> setUp;
    std::function<void(Fonts&)> run;
    int withLinesOff;
    int withLinesOn;
};

// Calling an empty std::function throws, so rows without preparation need a function that does
// nothing.
void noSetUp(Fonts&) { }

void shadowEffect(Fonts& t)
{
    t.doc.settings.RGfontstyle = Shadow;
}

void confirmColor(Fonts& t)
{
    t.dialogs.colorAnswers = {Red};
}

} // namespace

// Runs each row twice, with line settings off and on. Rows with 1, 0 stop repainting when line
// settings are on; rows with 0, 0 change nothing visible, such as a shadow colour without a
// shadow. A cancelled font dialog still repaints once, a cancelled colour dialog does not.
TEST(FontPanel, EachOperationRepaintsByItsRule)
{
    const RepaintCase cases[] = {
        {"BfontClick confirmed",
         [](Fonts& t) {
             t.dialogs.fontAnswers = {Dialogs::FontChoice{Mincho, {}, 0, 24}};
         },
         [](Fonts& t) { BfontClick(t.doc); }, 1, 1},
        {"BfontClick cancelled", noSetUp, [](Fonts& t) { BfontClick(t.doc); }, 1, 1},
        {"LBfontClick", noSetUp, [](Fonts& t) { LBfontClick(t.doc, Mincho); }, 1, 0},
        {"CBfontChange", noSetUp, [](Fonts& t) { CBfontChange(t.doc, Mincho); }, 1, 1},
        {"CBfontboldClick", noSetUp, [](Fonts& t) { FontStyleBoxClick(t.doc, FontStyle::Bold, true); }, 1, 0},
        {"SBfontboldClick", noSetUp, [](Fonts& t) { FontStyleButtonClick(t.doc, FontStyle::Bold, true); }, 1,
         1},
        {"ScolorChange", [](Fonts& t) { t.doc.settings.Scolor = 9; }, [](Fonts& t) { ScolorChange(t.doc); },
         1, 0},
        {"SBfontcolorsetClick chosen", confirmColor, [](Fonts& t) { SBfontcolorsetClick(t.doc); }, 1, 1},
        {"SBfontcolorsetClick cancelled", noSetUp, [](Fonts& t) { SBfontcolorsetClick(t.doc); }, 0, 0},
        {"RGfontstyleClick", shadowEffect, [](Fonts& t) { RGfontstyleClick(t.doc); }, 1, 0},
        {"SBfontshadowClick", noSetUp, [](Fonts& t) { SBfontshadowClick(t.doc, true); }, 1, 0},
        {"SBfontoutlineClick", noSetUp, [](Fonts& t) { SBfontoutlineClick(t.doc, true); }, 1, 0},
        {"SEfontChange with shadow", shadowEffect, [](Fonts& t) { SEfontChange(t.doc); }, 1, 1},
        {"SEfontChange without", noSetUp, [](Fonts& t) { SEfontChange(t.doc); }, 0, 0},
        {"CBfontshadow1Change with shadow", shadowEffect, [](Fonts& t) { CBfontshadow1Change(t.doc); }, 1, 1},
        {"CBfontshadow1Change without", noSetUp, [](Fonts& t) { CBfontshadow1Change(t.doc); }, 0, 0},
        {"CBfontshadow1Change その他 chosen",
         [](Fonts& t) {
             // The custom entry opens the colour dialog, so this row needs an answer queued as
             // well as the shadow switched on.
             shadowEffect(t);
             confirmColor(t);
             t.doc.settings.CBfontshadow1 = StandardColors::Custom;
         },
         [](Fonts& t) { CBfontshadow1Change(t.doc); }, 1, 1},
        {"CBfontshadow2Change with shadow", shadowEffect,
         [](Fonts& t) { CBfontshadow2Change(t.doc, QStringLiteral("左上")); }, 1, 1},
        {"CBfontshadow2Change without", noSetUp,
         [](Fonts& t) { CBfontshadow2Change(t.doc, QStringLiteral("左上")); }, 0, 0},
        {"SBfontshadowcolorClick chosen with shadow",
         [](Fonts& t) {
             shadowEffect(t);
             confirmColor(t);
         },
         [](Fonts& t) { SBfontshadowcolorClick(t.doc); }, 1, 1},
        {"SBfontshadowcolorClick chosen without", confirmColor,
         [](Fonts& t) { SBfontshadowcolorClick(t.doc); }, 0, 0},
        {"SEfontoutlineChange", noSetUp, [](Fonts& t) { SEfontoutlineChange(t.doc); }, 1, 0},
    };
    for (const RepaintCase& c : cases) {
        for (const bool linesOn : {false, true}) {
            SCOPED_TRACE(std::string(c.operation) + (linesOn ? ", line settings on" : ", line settings off"));
            // A new document for each run, so neither the repaint count nor a changed setting
            // carries over.
            Fonts t;
            // Set before the preparation and the operation, as the operation decides by it whether
            // to repaint.
            t.doc.settings.CBlinefont = linesOn;
            c.setUp(t);
            c.run(t);
            EXPECT_EQ(t.repaints(), linesOn ? c.withLinesOn : c.withLinesOff);
        }
    }
}

// Boxes and buttons edit the same set of styles. Underline is added, then Bold, then Underline is
// removed, which leaves Bold alone; each call must leave the other style untouched.
TEST(FontPanel, StyleBoxesAndButtonsChangeOneStyleAndMirrorEachOther)
{
    Fonts t;
    FontStyleBoxClick(t.doc, FontStyle::Underline, true);
    EXPECT_EQ(t.doc.settings.Font.Style, FontStyles(FontStyle::Underline));
    // The window shows the boxes and the buttons from the style.
    EXPECT_GE(t.view.count(QStringLiteral("syncIndicators")), 1);
    FontStyleButtonClick(t.doc, FontStyle::Bold, true);
    FontStyleButtonClick(t.doc, FontStyle::Underline, false);
    EXPECT_EQ(t.doc.settings.Font.Style, FontStyles(FontStyle::Bold));
}

// RGfontstyle goes from 2 to 1 when shadow is pressed, to 0 when it is released, and to 2 when
// outline is pressed. Pressing one button replaces the other's effect.
TEST(FontPanel, TheEffectButtonsActAsOneChoiceThatMayHaveNeitherDown)
{
    Fonts t;
    t.doc.settings.RGfontstyle = 2; // outline down
    SBfontshadowClick(t.doc, true);
    EXPECT_EQ(t.doc.settings.RGfontstyle, 1);
    EXPECT_EQ(t.view.indexOf(QStringLiteral("focusControlOnPage(SEfont,TS2)")) >= 0, true);
    SBfontshadowClick(t.doc, false);
    EXPECT_EQ(t.doc.settings.RGfontstyle, 0);
    SBfontoutlineClick(t.doc, true);
    EXPECT_EQ(t.doc.settings.RGfontstyle, 2);
}

// A colour from the font dialog sets Scolor to 0, and the text is drawn in that colour. Picking
// entry 11 afterwards makes the list decide again, so the text turns blue.
TEST(FontPanel, TheFontDialogsColourIsDrawnUntilAnEntryOfScolorIsPicked)
{
    Fonts t;
    t.doc.settings.Scolor = 9;
    t.dialogs.fontAnswers = {Dialogs::FontChoice{Mincho, FontStyle::Bold, Red, 36}};
    BfontClick(t.doc);
    ASSERT_EQ(t.dialogs.fontRequests.size(), 1);
    const Dialogs::FontRequest& asked = t.dialogs.fontRequests.first();
    // The dialog opens on the document's current size and face, not on values from an earlier
    // dialog.
    EXPECT_EQ(asked.size, 24);
    EXPECT_EQ(asked.name, Gothic);
    EXPECT_TRUE(asked.faces.contains(Mincho));
    EXPECT_EQ(t.doc.settings.Font.Name, Mincho);
    EXPECT_EQ(t.doc.settings.Font.Style, FontStyles(FontStyle::Bold));
    EXPECT_EQ(t.doc.settings.Scolor, 0);
    EXPECT_EQ(EffectiveTextColor(t.doc), Red);
    EXPECT_EQ(t.view.selectedFontName, Mincho);

    t.doc.settings.Scolor = 11;
    ScolorChange(t.doc);
    EXPECT_EQ(EffectiveTextColor(t.doc), Blue);
}

// Only the settings are compared here; a repaint after cancelling is expected by the table above.
TEST(FontPanel, ACancelledFontDialogChangesNothing)
{
    Fonts t;
    t.doc.settings.Scolor = 9;
    BfontClick(t.doc);
    EXPECT_EQ(t.doc.settings.Font.Name, Gothic);
    EXPECT_EQ(t.doc.settings.Scolor, 9);
}

// Each case runs for the text colour and again for the shadow colour, which must behave alike.
TEST(FontPanel, ColourDialogFlowsOfTheTextAndShadowLists)
{
    struct Case
    {
        const char* what;
        int list; // the entry shown before the operation
        bool fromList; // "その他" picked in the list, else the "色" button
        std::optional<ColorValue> answer;
        // Cancelling leaves the list as it was: on the custom entry if that had just been picked,
        // on 9 if the button was used.
        int listAfter;
        ColorValue customAfter;
    };
    // Differs from the answer Red, so a cancelled dialog that overwrote the stored colour would be
    // noticed.
    constexpr ColorValue earlier = 0x123456;
    const Case cases[] = {
        {"list その他 confirmed", StandardColors::Custom, true, Red, StandardColors::Custom, Red},
        {"list その他 cancelled", StandardColors::Custom, true, std::nullopt, StandardColors::Custom,
         earlier},
        {"button confirmed", 9, false, Red, StandardColors::Custom, Red},
        {"button cancelled", 9, false, std::nullopt, 9, earlier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Fonts t;
            t.doc.CustomFontColor = earlier;
            t.doc.settings.Scolor = c.list;
            t.dialogs.colorAnswers = {c.answer};
            if (c.fromList)
                ScolorChange(t.doc);
            else
                SBfontcolorsetClick(t.doc);
            EXPECT_EQ(t.doc.settings.Scolor, c.listAfter);
            EXPECT_EQ(t.doc.CustomFontColor, c.customAfter);
        }
        {
            Fonts t;
            // Changing the shadow's list or colour has a visible result only with the shadow on.
            shadowEffect(t);
            t.doc.CustomShadowColor = earlier;
            t.doc.settings.CBfontshadow1 = c.list;
            t.dialogs.colorAnswers = {c.answer};
            if (c.fromList)
                CBfontshadow1Change(t.doc);
            else
                SBfontshadowcolorClick(t.doc);
            EXPECT_EQ(t.doc.settings.CBfontshadow1, c.listAfter);
            EXPECT_EQ(t.doc.CustomShadowColor, c.customAfter);
        }
    }
}

// The text, SBwakucolorset and SBbgcolorset buttons share one remembered colour. The first dialog
// opens on 0 and gives Red; the second opens on Red and is cancelled; the third therefore opens on
// Red again and gives Blue.
TEST(FontPanel, OneColourDialogOpensOnTheColourLastChosenInIt)
{
    Fonts t;
    t.dialogs.colorAnswers = {Red, std::nullopt, Blue};
    SBfontcolorsetClick(t.doc);
    SBwakucolorsetClick(t.doc); // cancelled: the last chosen stays
    SBbgcolorsetClick(t.doc);
    ASSERT_EQ(t.dialogs.colorRequests.size(), 3);
    EXPECT_EQ(t.dialogs.colorRequests[0], 0u);
    EXPECT_EQ(t.dialogs.colorRequests[1], Red);
    EXPECT_EQ(t.dialogs.colorRequests[2], Red);
    EXPECT_EQ(t.doc.colorDialogColor, Blue);
}

// Covers text typed into the boxes, which need not match an entry, and a list with nothing
// selected.
TEST(FontPanel, TypedTextsThatAreNoEntryFallBack)
{
    Fonts t;
    CBfontshadow2Change(t.doc, QStringLiteral("右"));
    EXPECT_EQ(t.doc.settings.CBfontshadow2, 3);
    CBfontshadow2Change(t.doc, QStringLiteral("左上"));
    EXPECT_EQ(t.doc.settings.CBfontshadow2, 7);

    // Only the beginning of a face name, which must not select the first face that starts with it.
    CBfontChange(t.doc, QStringLiteral("ＭＳ"));
    EXPECT_EQ(t.doc.settings.Font.Name, Gothic);
    CBfontChange(t.doc, Mincho);
    EXPECT_EQ(t.doc.settings.Font.Name, Mincho);

    // An index of -1 means that no entry is selected; it is stored as 0, not left negative.
    t.doc.settings.Scolor = -1;
    ScolorChange(t.doc);
    EXPECT_EQ(t.doc.settings.Scolor, 0);
}

// The default face is not in this printer's list, so an unknown name has nothing to fall back to
// and the current font stays.
TEST(FontPanel, ATypedFontNameKeepsTheFontWhereThePrinterHasNoDefaultFace)
{
    Fonts t;
    t.printer.setFonts({Mincho});
    // Moves the document off the face it starts with, so the check proves that the chosen font was
    // kept.
    LBfontClick(t.doc, Mincho);
    CBfontChange(t.doc, QStringLiteral("nothing"));
    EXPECT_EQ(t.doc.settings.Font.Name, Mincho);
}
