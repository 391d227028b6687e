/*
 * Calls the handlers of the style panels and checks the settings, labels and focus moves they
 * leave, and how often the preview is drawn. A test first puts the new value into the document's
 * settings, as the handlers read it from there, and then calls the handler. Colour dialogs take
 * their replies from colorAnswers, and a request that finds none counts as cancelled. The view
 * records its calls, so a count covers everything since the document was made or the calls were
 * last cleared.
 */
#include "commands/stylepanels.h"
#include "render/preview.h"

#include "tests/support/testdocument.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr ColorValue Red = 0x0000FF;

int repaints(const TestDocument& t)
{
    // One such call stands for one drawing of the preview.
    return t.view.count(QStringLiteral("previewImageChanged"));
}

struct RepaintCase
{
    const char* operation;
    // Prepares the whole TestDocument, because a case may need an answer in its dialogs as well as
    // a setting.
    std::function<void(TestDocument&)> setUp;
    // A plain function pointer, so handlers can be listed by name; a lambda used here cannot
    // capture anything.
    void (*run)(Document&);
    int repaints;
};

void frameOn(TestDocument& t)
{
    t.doc.settings.Penline = true;
}

void fillOn(TestDocument& t)
{
    t.doc.settings.Penbrush = true;
}

// Leaves a fresh TestDocument as it is; the rows for frame off and fill off count on both being
// off at the start.
void nothing(TestDocument&) { }

void chooseRed(TestDocument& t)
{
    // Good for one request: a second one in the same test would be left without an answer.
    t.dialogs.colorAnswers = {Red};
}

} // namespace

TEST(StylePanels, EachOperationRepaintsByItsRule)
{
    // Handlers for the look of the frame draw only while Penline is on, and brushstyleChange and
    // brushcolorChange only while Penbrush is on. SBbrushcolorsetClick goes by the frame instead:
    // its rows leave the fill off, and the frame alone decides between 1 and 0. A cancelled colour
    // dialog draws nothing, even with the frame on.
    const RepaintCase cases[] = {
        {"RGSIZEClick", nothing, RGSIZEClick, 1},
        {"RGSETClick", nothing, RGSETClick, 1},
        {"cbaiChange", nothing, cbaiChange, 1},
        {"cbaiHChange", nothing, cbaiHChange, 1},
        {"wakusetChange, frame on", frameOn, wakusetChange, 1},
        {"wakusetChange, frame off", nothing, wakusetChange, 0},
        {"PenlineClick", nothing, PenlineClick, 1},
        {"PenbrushClick", nothing, PenbrushClick, 1},
        {"BGClick", nothing, BGClick, 1},
        {"wakuChange, frame on", frameOn, wakuChange, 1},
        {"wakuChange, frame off", nothing, wakuChange, 0},
        {"penstyleChange, frame on", frameOn, penstyleChange, 1},
        {"penstyleChange, frame off", nothing, penstyleChange, 0},
        {"pencolorChange, frame on", frameOn, pencolorChange, 1},
        {"pencolorChange, frame off", nothing, pencolorChange, 0},
        {"brushstyleChange, fill on", fillOn, brushstyleChange, 1},
        {"brushstyleChange, fill off, frame on", frameOn, brushstyleChange, 0},
        {"brushcolorChange, fill on", fillOn, brushcolorChange, 1},
        {"brushcolorChange, fill off", nothing, brushcolorChange, 0},
        {"BGcolorChange", nothing, BGcolorChange, 1},
        {"penwidthChange, frame on", frameOn, penwidthChange, 1},
        {"penwidthChange, frame off", nothing, penwidthChange, 0},
        {"SBwakucolorsetClick chosen, frame on",
         [](TestDocument& t) {
             frameOn(t);
             chooseRed(t);
         },
         [](Document& d) { SBwakucolorsetClick(d); }, 1},
        {"SBwakucolorsetClick chosen, frame off", chooseRed, [](Document& d) { SBwakucolorsetClick(d); }, 0},
        {"SBwakucolorsetClick cancelled", frameOn, [](Document& d) { SBwakucolorsetClick(d); }, 0},
        {"SBbrushcolorsetClick chosen, frame on",
         [](TestDocument& t) {
             frameOn(t);
             chooseRed(t);
         },
         [](Document& d) { SBbrushcolorsetClick(d); }, 1},
        {"SBbrushcolorsetClick chosen, frame off", chooseRed, [](Document& d) { SBbrushcolorsetClick(d); },
         0},
        {"SBbgcolorsetClick chosen", chooseRed, [](Document& d) { SBbgcolorsetClick(d); }, 1},
        {"SBbgcolorsetClick cancelled", nothing, [](Document& d) { SBbgcolorsetClick(d); }, 0},
        {"pencolorChange その他 chosen, frame on",
         [](TestDocument& t) {
             frameOn(t);
             chooseRed(t);
             // With this entry selected pencolorChange asks for a colour itself. The choice and
             // the change together still make a single repaint.
             t.doc.settings.pencolor = StandardColors::Custom;
         },
         pencolorChange, 1},
    };
    for (const RepaintCase& c : cases) {
        // The expected count is the same in both passes, so a handler may not draw more or less
        // often because of the line settings.
        for (const bool linesOn : {false, true}) {
            SCOPED_TRACE(std::string(c.operation) + (linesOn ? ", line settings on" : ", line settings off"));
            // Made anew for each pass, so the count starts at zero and no setting carries over
            // from the case before.
            TestDocument t;
            t.doc.settings.CBlinefont = linesOn;
            c.setUp(t);
            c.run(t.doc);
            EXPECT_EQ(repaints(t), c.repaints);
        }
    }
}

TEST(StylePanels, AButtonAlreadyDownChangesNothingAndDrawsNothing)
{
    TestDocument t;
    // Starts from another value than the one clicked, so the first click is a real change and
    // draws once. The second click finds 1 already set.
    t.doc.settings.RGSET = 0;
    AlignButtonClick(t.doc, 1);
    EXPECT_EQ(t.doc.settings.RGSET, 1);
    EXPECT_EQ(repaints(t), 1);
    t.view.clearCalls();
    AlignButtonClick(t.doc, 1);
    EXPECT_EQ(t.doc.settings.RGSET, 1);
    EXPECT_EQ(repaints(t), 0);
    // The button is set down again.
    EXPECT_EQ(t.view.count(QStringLiteral("syncIndicators")), 1);

    SizeButtonClick(t.doc, 1);
    EXPECT_EQ(t.doc.settings.RGSIZE, 1);
}

TEST(StylePanels, PenKindsAndWidths)
{
    struct Case
    {
        const char* what;
        int penstyle; // -1: the width is typed, not the kind changed
        const char* widthBefore;
        // The word shorter stands for a number known only at run time, the smaller side of the
        // print area.
        const char* widthAfter;
    };
    const Case cases[] = {
        {"破線 makes 5 one", 1, "5", "1"},
        {"二点鎖線 makes 5 one", 4, "5", "1"},
        {"実線 keeps 5", 0, "5", "5"},
        {"子持ち線 keeps 5", 5, "5", "5"},
        {"0 typed becomes 1", -1, "0", "1"},
        {"an empty box shows 1", -1, "", "1"},
        {"a negative width becomes 1", -1, "-3", "1"},
        {"a width within the area stays", -1, "40", "40"},
        {"a width beyond the shorter side is lowered to it", -1, "999999", "shorter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDocument t;
        t.doc.settings.Penline = true;
        RenderPreview(t.doc); // the print area the width is measured against
        const PrintArea& a = t.doc.printArea;
        // Taken before the handler runs, since a is a reference into the document and would show
        // any later change of the area.
        const int shorter = qMin(a.Right - a.Left, a.Bottom - a.Top);
        t.doc.settings.penwidth.text = QString::fromUtf8(c.widthBefore);
        // The two ways to a new width: choosing kind 1 or 4 turns a width of 5 into 1 while 0 and
        // 5 keep it, and typing brings the number into the range from 1 to the shorter side.
        if (c.penstyle >= 0) {
            t.doc.settings.penstyle = c.penstyle;
            penstyleChange(t.doc);
        } else {
            penwidthChange(t.doc);
        }
        // Wrapped in QLatin1String to compare the characters; two bare char pointers would be
        // compared by address.
        const QString expected = QLatin1String(c.widthAfter) == QLatin1String("shorter")
            ? QString::number(shorter)
            : c.widthAfter;
        EXPECT_EQ(t.doc.settings.penwidth.text, expected);
    }
}

TEST(StylePanels, ListTextsThatAreNoEntryFallBackExceptTheBackgroundPattern)
{
    TestDocument t;
    // An index of -1 stands for a text that is not in the list. The brush style is tried with 9
    // instead, so an index past the end must fall back to 0 too.
    t.doc.settings.waku = -1;
    wakuChange(t.doc);
    EXPECT_EQ(t.doc.settings.waku, 0);
    t.doc.settings.penstyle = -1;
    penstyleChange(t.doc);
    EXPECT_EQ(t.doc.settings.penstyle, 0);
    t.doc.settings.brushstyle = 9;
    brushstyleChange(t.doc);
    EXPECT_EQ(t.doc.settings.brushstyle, 0);
    t.doc.settings.brushcolor = -1;
    brushcolorChange(t.doc);
    EXPECT_EQ(t.doc.settings.brushcolor, 0);
    // A typed background pattern stays: no pattern, painted as "透過".
    t.doc.settings.BGstyle = -1;
    // Set together with the pattern, as one handler deals with both: the colour falls back to 0 in
    // the same call that leaves the pattern at -1.
    t.doc.settings.BGcolor = -1;
    BGcolorChange(t.doc);
    EXPECT_EQ(t.doc.settings.BGstyle, -1);
    EXPECT_EQ(t.doc.settings.BGcolor, 0);
}

TEST(StylePanels, CustomColoursOfTheFrameAndBackground)
{
    TestDocument t;
    t.doc.settings.Penline = true;
    // A value to recognise: the frame's colour must go to CustomPenColor and leave the font's
    // choice and its custom colour untouched.
    t.doc.settings.Scolor = 3;
    t.doc.settings.pencolor = StandardColors::Custom;
    t.dialogs.colorAnswers = {Red};
    pencolorChange(t.doc);
    EXPECT_EQ(t.doc.CustomPenColor, Red);
    EXPECT_EQ(t.doc.settings.Scolor, 3);
    EXPECT_EQ(t.doc.CustomFontColor, 0u);

    // A change of the pattern with the colour on "その他" asks again.
    t.doc.settings.BGcolor = StandardColors::Custom;
    t.doc.CustomBackgroundColor = 0x00AA00;
    // Forgets the request made for the frame, so the one counted below is the background's. The
    // single answer is used up by now, so this request is cancelled and the colour stays 0x00AA00.
    t.dialogs.colorRequests.clear();
    BGcolorChange(t.doc);
    EXPECT_EQ(t.dialogs.colorRequests.size(), 1);
    EXPECT_EQ(t.doc.settings.BGcolor, StandardColors::Custom);
    EXPECT_EQ(t.doc.CustomBackgroundColor, 0x00AA00u);
}

TEST(StylePanels, ScaleLabels)
{
    TestDocument t;
    // The label counts down from the position: 100 - 30 gives 70%.
    t.doc.settings.cbaiH.setPosition(30);
    cbaiHChange(t.doc);
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("LbaiH")), QStringLiteral("70%"));

    const QString before = t.doc.labels.value(QStringLiteral("Lwakuset2"));
    // With the frame off the label keeps its old text although the position has changed; the same
    // call with the frame on brings it up to date.
    t.doc.settings.wakuset.setPosition(50);
    wakusetChange(t.doc);
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("Lwakuset2")), before);
    t.doc.settings.Penline = true;
    wakusetChange(t.doc);
    EXPECT_EQ(t.doc.labels.value(QStringLiteral("Lwakuset2")), QStringLiteral("50%"));
}

TEST(StylePanels, TickingTheFrameOrBackgroundMovesTheFocusOn)
{
    TestDocument t;
    PenlineClick(t.doc);
    EXPECT_EQ(t.view.count(QStringLiteral("focusNextControl")), 0);
    t.doc.settings.Penline = true;
    PenlineClick(t.doc);
    t.doc.settings.BG = true;
    BGClick(t.doc);
    // The calls are not cleared in between, so the 2 is one move for the frame and one for the
    // background. The first click, with the frame unticked, added none.
    EXPECT_EQ(t.view.count(QStringLiteral("focusNextControl")), 2);
}
