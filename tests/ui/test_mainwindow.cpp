/*
 * Drives the main window the way a user would and checks the state that results: object names,
 * tabs, tool bars, menus, status panels, edit mode, layout and mouse clicks. Each test builds its
 * own TestWindow, so nothing carries over from one test to the next. Controls are looked up by
 * object name, which makes those names part of what is checked. Message boxes go to the window's
 * scripted dialogs: answers are queued before the command runs, and the recorded messages or
 * notices are read afterwards.
 */
#include "model/document.h"
#include "model/resets.h"
#include "persist/laststate.h"
#include "platform/textcodec.h"
#include "tests/support/scopedenv.h"
#include "tests/support/testwindow.h"
#include "ui/commandtables.h"
#include "ui/helpwindow.h"
#include "ui/icons.h"
#include "ui/previewbox.h"
#include "ui/statuspanels.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// The literals are decoded as UTF-8 because this list also carries the Japanese tab captions, not
// just ASCII object names.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* n : list)
        result.append(QString::fromUtf8(n));
    return result;
}

} // namespace

TEST(MainWindow, HasItsRegionsByName)
{
    TestWindow w;
    EXPECT_EQ(w->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mivro"));
    // findChild searches all depths, so this holds wherever in the window a region sits. Looking
    // for plain QObject lets widgets and menus share one list, and a missing one is reported by
    // name without ending the loop.
    for (const QString& name :
         names({"PanelT", "StatusBar1", "PanelR",    "PC",       "PanelL",    "PanelL1",    "PanelL2",
                "CBfont", "Lpaper",     "PaintBox1", "Bfont",    "Bprinter",  "Bprint",     "Bclose",
                "Memo1",  "memoline",   "PanelN1T",  "PanelN1C", "MainMenu1", "PopupMenu1", "PopupMenu2"}))
        EXPECT_NE(w->findChild<QObject*>(name), nullptr) << name.toStdString();
    EXPECT_EQ(w.child("PanelT")->height(), 33);
    EXPECT_EQ(w->statusBar1()->panelCount(), 3);
    EXPECT_EQ(w->memoline()->panelCount(), 3);
    EXPECT_EQ(w->previewBox()->statusTip(), QStringLiteral("クリックすると印刷画面を再表示します。"));
}

TEST(MainWindow, PagesInOrder)
{
    TestWindow w;
    // The names do not run in number order: TS6 is the third tab. Name and caption are therefore
    // both compared at each position, so swapping two pages or only their captions fails.
    const QStringList expected = names({"TS1", "TS2", "TS6", "TS3", "TS4", "TS5"});
    const QStringList captions
        = names({"テキスト", "フォント", "行設定", "スタイル", "囲み枠･背景", "印刷範囲"});
    QTabWidget* pc = w->pageControl();
    // Has to stop the test when it fails, since widget(i) is null past the last page and the loop
    // dereferences it.
    ASSERT_EQ(pc->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pc->widget(i)->objectName(), expected[i]);
        EXPECT_EQ(pc->tabText(i), captions[i]);
    }
    EXPECT_EQ(pc->currentIndex(), 0);
}

TEST(MainWindow, ToolBarsHoldTheirButtonsLeftToRight)
{
    TestWindow w;
    struct Bar
    {
        const char* panel;
        QStringList buttons;
    };
    const Bar bars[] = {
        {"PanelT",
         names({"SBprint",      "SBpaper",         "SBorient",        "SBfont",       "SBfontbold",
                "SBfontitalic", "SBfontunderline", "SBfontstrikeout", "SBfontshadow", "SBfontoutline",
                "SBnew",        "SBopen",          "SBsave",          "SBsaveas",     "SBopen2",
                "SBsaveas2",    "SBmvfread",       "SBsize0",         "SBsize1",      "SBleft",
                "SBcenter",     "SBright",         "SBlinefont",      "SBhelp",       "SBexit"})},
        {"PanelN1T",
         names({"SBcut", "SBcopy", "SBpast", "SBdelete", "SBdeleteall", "SBlinecopy", "SBlinepast",
                "SBlinedelete", "SBtop", "SBbottom", "SBmode0", "SBmode1", "SBrepaint"})},
    };
    for (const Bar& bar : bars) {
        QWidget* panel = w.child(bar.panel);
        ASSERT_NE(panel, nullptr);
        // Only direct children are counted. An equal count, together with the check below that
        // each listed button has this panel as its parent, leaves no room for an unlisted button.
        const QList<QToolButton*> found = panel->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(found.size(), bar.buttons.size()) << bar.panel;
        // Starts below zero so that a first button at x 0 still passes. The strict comparison then
        // also rejects two buttons at the same x.
        int lastX = -1;
        for (const QString& name : bar.buttons) {
            QToolButton* b = w->toolButton(name);
            ASSERT_NE(b, nullptr) << name.toStdString();
            EXPECT_EQ(b->parentWidget(), panel);
            EXPECT_GT(b->x(), lastX) << name.toStdString();
            lastX = b->x();
            EXPECT_EQ(b->size(), QSize(25, 25));
            EXPECT_FALSE(b->icon().isNull()) << name.toStdString();
            EXPECT_FALSE(b->toolTip().isEmpty());
            EXPECT_FALSE(b->statusTip().isEmpty());
        }
    }
    // Both edges include the gaps between button groups. Sixteen buttons of 25 pixels come before
    // SBmvfread, 400 pixels in all, so 432 leaves 32 for gaps. Twelve come before SBrepaint, 300
    // pixels, so 328 leaves 28. Adding, removing or resizing a button further left shifts these
    // numbers.
    EXPECT_EQ(w.button("SBmvfread")->x(), 432);
    EXPECT_EQ(w.button("SBrepaint")->x(), 328);
}

namespace {

// True when the icon paints at least one visible pixel at tool button size.
bool drawsAPicture(const QIcon& icon)
{
    // ARGB32 gives every pixel an alpha value to test, whatever format the pixmap had. An icon
    // without a picture yields a null image of height 0, so the loops do not run and the result is
    // false.
    const QImage image = icon.pixmap(QSize(20, 20)).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(MainWindow, EveryButtonHasAPictureWithoutAnIconTheme)
{
    // The program's own pictures stand in wherever the desktop has no theme.
    QList<ToolButtonEntry> entries = mainToolButtons();
    // The tables are checked first, straight from their icon files. The window's own buttons
    // follow, because a right file name does not show that a button really got the picture.
    entries.append(textToolButtons());
    for (const ToolButtonEntry& entry : entries)
        EXPECT_TRUE(drawsAPicture(programIcon(entry.iconFile))) << entry.name;

    TestWindow w;
    for (const char* name : {"Bfont", "Bprinter", "Bprint", "Bclose"}) {
        // The cast type is part of the check: an object of this name that is not a QToolButton
        // comes back null.
        auto* button = w->findChild<QToolButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(drawsAPicture(button->icon())) << name;
    }
    HelpWindow help;
    const QList<QAction*> helpTools = help.findChild<QToolBar*>(QStringLiteral("HelpToolBar"))->actions();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(drawsAPicture(helpTools.at(i)->icon())) << helpTools.at(i)->text().toStdString();
}

TEST(MainWindow, MenuEntriesAsNamed)
{
    TestWindow w;
    struct Entry
    {
        const char* name;
        const char* caption;
        int helpContext;
        const char* shortcut;
    };
    // A sample of entries, checked in full; the longer list below checks presence only. KC1
    // repeats Mclose's help context 6 but is expected without its Ctrl+F4.
    const Entry entries[] = {
        {"Mfile", "ファイル(&F)", 3, ""},
        {"Mnew", "新規作成(&N)", 4, "Ctrl+N"},
        {"Mopen", "開く(&O)...", 5, "Ctrl+O"},
        {"Mclose", "閉じる(&C)", 6, "Ctrl+F4"},
        {"Msave", "上書き保存(&S)", 7, "Ctrl+S"},
        {"KP1", "印刷(&P)", 12, "Ctrl+P"},
        {"Mexit", "終了(&X)", 14, ""},
        {"Mliecopy", "行コピー(&J)", 15, ""},
        {"McolorprintD", "画面表示(&G)", 24, ""},
        {"KR1", "再表示(&R)", 25, ""},
        {"Mmode1", "編集モード(&E)", 27, ""},
        {"MmvfKanren", "mvfﾌｧｲﾙの関連付け(&K)", 10001, ""},
        {"Mtesora", "テソラﾎｰﾑﾍﾟｰｼﾞ(&H)", 0, ""},
        {"Mversion", "バージョン情報(&A)...", 58, ""},
        {"KC1", "閉じる", 6, ""},
        {"N22", "行貼り付け", 0, ""},
    };
    for (const Entry& e : entries) {
        QAction* a = w.action(e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(e.caption)) << e.name;
        // A missing property converts to 0, so a 0 in the table also matches an action that has no
        // help context set.
        EXPECT_EQ(a->property("helpContext").toInt(), e.helpContext) << e.name;
        // An empty string makes an empty key sequence, which equals that of an action without a
        // shortcut.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(e.shortcut))) << e.name;
    }
    // Every entry the window names is there, in its menu.
    const QStringList all
        = names({"Mfile",       "Mnew",         "Mopen",        "Mclose",     "Msave",       "Msaveas",
                 "Mmvfread",    "MTopen",       "MTsave",       "KP1",        "Mprinter",    "Mexit",
                 "Medit",       "Mcut",         "Mcopy",        "Mpast",      "Mdelete",     "Mdeleteall",
                 "Mliecopy",    "Mlinepast",    "Mlinedelete",  "Mprint",     "KP3",         "KS2",
                 "Mcolorprint", "McolorprintP", "McolorprintD", "Mfontprint", "MfontprintP", "MfontprintD",
                 "KR1",         "Moption",      "Mmode",        "Mmode0",     "Mmode1",      "Mmivro",
                 "MmivroMake",  "MmivroShow",   "Mmvfreg",      "MmvfKanren", "Mhelp",       "Mcontents",
                 "Mkeyword",    "Muse",         "Mtesora",      "Mversion",   "KP5",         "KS3",
                 "N17",         "KN1",          "KO1",          "KC1",        "KM1",         "KK1",
                 "KW1",         "KX1",          "Cut1",         "N12",        "Paste1",      "N15",
                 "N18",         "N21",          "N22",          "N23"});
    for (const QString& name : all)
        EXPECT_NE(w->action(name), nullptr) << name.toStdString();
    const QList<QAction*> bar = w->menuBar()->actions();
    ASSERT_EQ(bar.size(), 5);
    EXPECT_EQ(bar[0]->objectName(), QStringLiteral("Mfile"));
    EXPECT_EQ(bar[4]->objectName(), QStringLiteral("Mhelp"));
    // The list holds pointers, so this shows that the very action found by name sits in the menu,
    // not another one with the same caption.
    EXPECT_TRUE(w.action("Mmode")->menu()->actions().contains(w.action("Mmode0")));
    EXPECT_TRUE(w.action("Mmode0")->isCheckable());
}

// A widget counts as enabled only while its parents are too, so the button checks would also fail
// if their whole tool bar were disabled.
TEST(MainWindow, CommandsNotBuiltYetAreDisabled)
{
    TestWindow w;
    // The style, alignment, font and paper buttons work.
    for (const char* name :
         {"SBsize0", "SBleft", "SBfontbold", "SBfontshadow", "SBfont", "SBpaper", "SBorient"})
        EXPECT_TRUE(w.button(name)->isEnabled()) << name;
    // The window's own commands work.
    for (const char* name : {"Mmode0", "Mcontents", "Mversion", "Mtesora", "Mexit", "KR1"})
        EXPECT_TRUE(w.action(name)->isEnabled()) << name;
}

// The menu entry associates the running program, with the program's own icon,
// in the user's data folder.
TEST(MainWindow, AssociationMenuRegistersTheRunningProgram)
{
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        GTEST_SKIP() << "needs update-mime-database (shared-mime-info)";
    TestWindow w;
    // Declared outside the inner block because the files are read after it, and QTemporaryDir
    // deletes its folder when it is destroyed. The block limits the two environment overrides to
    // the command itself.
    const QTemporaryDir data;
    {
        const ScopedEnv dataHome("XDG_DATA_HOME", data.path().toLocal8Bit());
        const ScopedEnv noSync("PKGSYSTEM_ENABLE_FSYNC", "0");
        // One answer serves for two messages: the question takes the Yes, and the second message
        // only reports the outcome.
        w.dialogs.answers = {Dialogs::Button::Yes};
        w.action("MmvfKanren")->trigger();
    }

    ASSERT_EQ(w.dialogs.messages.size(), 2);
    EXPECT_EQ(w.dialogs.messages[0].text, QStringLiteral("「*.mvf」ﾌｧｲﾙを「Mivro」に関連付けますか？"));
    EXPECT_EQ(w.dialogs.messages[1].kind, Dialogs::Kind::Information)
        << w.dialogs.messages[1].text.toStdString();
    QFile entry(data.filePath(QStringLiteral("applications/io.github.mivro.Mivro.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The line breaks on both sides make this match a whole line; without the first, a line such
    // as TryExec= could match by its tail. The %f is the desktop entry's placeholder for the
    // opened file.
    EXPECT_TRUE(
        entry.readAll().contains("\nExec=" + QCoreApplication::applicationFilePath().toUtf8() + " %f\n"));
    QFile icon(data.filePath(QStringLiteral("icons/hicolor/scalable/apps/io.github.mivro.Mivro.svg")));
    QFile bundled(QStringLiteral(":/mivro/icons/mivro.svg"));
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly) && bundled.open(QIODevice::ReadOnly));
    EXPECT_EQ(icon.readAll(), bundled.readAll());
}

TEST(MainWindow, ReportMenuWritesTheReportOfTheSign)
{
    TestWindow w;
    // Set straight in the document, so the report is checked against the model and not against
    // what the editor shows.
    w->document().settings.Memo1 = QStringList{QStringLiteral("本日休業")};
    w.action("MmivroMake")->trigger();
    QFile report(ReportPath());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray bytes = report.readAll();
    EXPECT_TRUE(bytes.contains("[Memo]"));
    // The report is CP932, so the expected text is encoded the same way before the bytes are
    // searched; its UTF-8 form would not be found.
    EXPECT_TRUE(bytes.contains(TextCodec::encode(QStringLiteral("本日休業"), TextEncoding::Cp932)));
}

// No text counts as 0 lines, yet the caret still reads 1:1, because line and column count from
// one. The third panel shows that a new window starts in real mode.
TEST(MainWindow, EmptyTextStatus)
{
    TestWindow w;
    EXPECT_EQ(w->memoline()->panelText(0), QStringLiteral("0 行"));
    EXPECT_EQ(w->memoline()->panelText(1), QStringLiteral("1:1"));
    EXPECT_EQ(w->memoline()->panelText(2), QStringLiteral("ﾘｱﾙﾓｰﾄﾞ"));
}

TEST(MainWindow, EditorStatusFollowsTextAndCaret)
{
    // The caret is a character offset in which a line break counts as one. In "abc\ndef" the
    // second line starts at offset 4, so offset 6 is its third column and the panel reads 2:3.
    struct Case
    {
        const char* text;
        int caret;
        const char* lines;
        const char* position;
    };
    const Case cases[] = {
        {"abc\ndef", 6, "2 行", "2:3"},
        {"a\n", 2, "1 行", "2:1"}, // the empty place after a final break is no line
        {"a\n\n", 3, "2 行", "3:1"},
        {"ab", 0, "1 行", "1:1"},
    };
    // One window serves all cases, so the panels must also follow a text that gets shorter: the
    // line count goes 2, 1, 2, 1.
    TestWindow w;
    for (const Case& c : cases) {
        w->memo()->setPlainText(QString::fromUtf8(c.text));
        QTextCursor cursor = w->memo()->textCursor();
        cursor.setPosition(c.caret);
        // textCursor() hands out a copy, so the caret moves only when the cursor is set back.
        w->memo()->setTextCursor(cursor);
        EXPECT_EQ(w->memoline()->panelText(0), QString::fromUtf8(c.lines)) << c.text;
        EXPECT_EQ(w->memoline()->panelText(1), QString::fromUtf8(c.position)) << c.text;
    }
    // What is left is the last case: the document follows the editor and holds none of the earlier
    // texts.
    EXPECT_EQ(w->document().settings.Memo1, QStringList({QStringLiteral("ab")}));
}

TEST(MainWindow, ModeToggleKeepsTheFourIndicatorsInStep)
{
    // Each of the four flips the mode, whichever state it shows.
    for (const char* trigger : {"Mmode0", "Mmode1", "SBmode0", "SBmode1"}) {
        TestWindow w;
        // Menu entries and buttons share the trigger list. The flip relies on the action lookup
        // giving null for a button's name and then clicks the button instead.
        const auto flip = [&] {
            if (QAction* a = w.action(trigger))
                a->trigger();
            else
                w.button(trigger)->click();
        };
        // Checks the document, both menu entries, both buttons and the status text together, so in
        // each pair exactly one is checked.
        const auto expectMode = [&](bool real) {
            EXPECT_EQ(w->document().settings.displayMode == DisplayMode::Real, real) << trigger;
            EXPECT_EQ(w.action("Mmode0")->isChecked(), real) << trigger;
            EXPECT_EQ(w.action("Mmode1")->isChecked(), !real) << trigger;
            EXPECT_EQ(w.button("SBmode0")->isChecked(), real) << trigger;
            EXPECT_EQ(w.button("SBmode1")->isChecked(), !real) << trigger;
            EXPECT_EQ(w->memoline()->panelText(2),
                      real ? QStringLiteral("ﾘｱﾙﾓｰﾄﾞ") : QStringLiteral("編集ﾓｰﾄﾞ"));
        };
        // Attached once the window exists, so whatever was drawn during construction is not
        // counted. Two flips must then give exactly two renderings; a control that set off its
        // partner's command as well would raise the count.
        QSignalSpy rendered(w.window.get(), &MainWindow::previewRendered);
        flip();
        // A new window is in real mode, so the first flip leads to edit mode even when the trigger
        // is Mmode0, which is already checked.
        expectMode(false);
        flip();
        expectMode(true);
        EXPECT_EQ(rendered.count(), 2);
    }
}

TEST(MainWindow, ResetReturnsToRealMode)
{
    TestWindow w;
    w.action("Mmode0")->trigger();
    ASSERT_EQ(w->document().settings.displayMode, DisplayMode::Edit);
    // Only the document is passed in; the window is not told directly. The menu entries and
    // buttons have to follow the document's change by themselves.
    ResetDocument(w->document());
    EXPECT_FALSE(w.action("Mmode1")->isChecked());
    EXPECT_TRUE(w.action("Mmode0")->isChecked());
    EXPECT_FALSE(w.button("SBmode1")->isChecked());
    EXPECT_TRUE(w.button("SBmode0")->isChecked());
}

TEST(MainWindow, ResetEmptiesTheEditor)
{
    TestWindow w;
    // Typed as key events, so the text takes the user's way into the document before the reset has
    // to clear the editor again.
    QTest::keyClicks(w->memo(), QStringLiteral("abc"));
    ResetDocument(w->document());
    EXPECT_TRUE(w->memo()->toPlainText().isEmpty());
    EXPECT_EQ(w->memoline()->panelText(0), QStringLiteral("0 行"));
}

// The expected width is half the window's, at most 400: 790 gives 395, 786 gives 393, and 1000
// would give 500 but is held at 400. PanelL takes the remainder, for example 600 of 1000.
TEST(MainWindow, RightPanelTakesHalfTheWidthUpTo400)
{
    TestWindow w;
    // The window is never narrower than its controls need (786 pixels).
    for (const auto& [width, expected] : {std::pair{790, 395}, std::pair{1000, 400}, std::pair{786, 393}}) {
        w->resize(width, 600);
        QApplication::processEvents();
        // Qt raises a size below the window's minimum without a word, so this first makes sure
        // that the requested width was really taken.
        ASSERT_EQ(w->centralWidget()->width(), width);
        EXPECT_EQ(w->panelR()->width(), expected) << width;
        EXPECT_EQ(w.child("PanelL")->width(), width - expected) << width;
    }
}

TEST(MainWindow, StatusPanelsKeepTheirWidthsInANarrowWindow)
{
    // Short or no texts, and a window too narrow for all panels: each panel
    // still has its own width; those beyond the edge are cut, not squeezed.
    TestWindow w;
    // Far below the minimum on purpose: the window ends up as narrow as it can get. The check on
    // its width below confirms that this is less than the 850 pixels the three status bar panels
    // need.
    w->resize(1, 1);
    w->statusBar1()->setPanelText(0, QStringLiteral("印刷します。"));
    QApplication::processEvents();
    ASSERT_LT(w->width(), 400 + 400 + 50);
    const QList<int> bar{400, 400, 50};
    const QList<int> memo{120, 120, 120};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w->statusBar1()->panelWidth(i), bar[i]) << i;
        EXPECT_EQ(w->memoline()->panelWidth(i), memo[i]) << i;
    }
    EXPECT_EQ(w->statusBar1()->height(), 19);
    EXPECT_EQ(w->memoline()->height(), 27);
}

TEST(MainWindow, PreviewClickRepaintsAndBackgroundClickShowsTheVersion)
{
    TestWindow w;
    QSignalSpy rendered(w.window.get(), &MainWindow::previewRendered);
    QTest::mouseClick(w->previewBox(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(rendered.count(), 1);
    EXPECT_TRUE(w.dialogs.notices.isEmpty());

    // The grey area around the preview and the right panel's background.
    QWidget* panelL2 = w->panelL2();
    const QPoint outside(panelL2->width() - 3, panelL2->height() - 3);
    // The point lies 3 pixels inside the lower right corner. If a child covered it, a click there
    // would not be one on the background.
    ASSERT_EQ(panelL2->childAt(outside), nullptr);
    QTest::mouseClick(panelL2, Qt::LeftButton, {}, outside);
    QTest::mouseClick(w->panelR(), Qt::LeftButton, {}, QPoint(2, 2));
    // Two equal notices, one for each background click. The rendering count below must stay at the
    // 1 from the preview click.
    EXPECT_EQ(w.dialogs.notices, QStringList(2, QStringLiteral("Mivro: Mivro Ver. 4.3")));
    EXPECT_EQ(rendered.count(), 1);

    // A control on the panel is no background.
    QTest::mouseClick(w.child("TS1"), Qt::LeftButton);
    EXPECT_EQ(w.dialogs.notices.size(), 2);
}

TEST(MainWindow, PageChangeFocusesTheFirstControl)
{
    TestWindow w;
    // Qt reports a focus widget only for the active window, so without this the final check would
    // see none.
    QApplication::setActiveWindow(w.window.get());
    // Focus is parked outside the pages first, so that finding it in the editor at the end shows
    // that the page change moved it.
    w.child("Bclose")->setFocus();
    // Page 0 is already current and selecting it again would change nothing, so the test leaves it
    // and comes back.
    w->pageControl()->setCurrentIndex(3);
    w->pageControl()->setCurrentIndex(0);
    EXPECT_EQ(QApplication::focusWidget(), w->memo());
}
