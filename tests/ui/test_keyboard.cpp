/*
 * Drives the main window by key events and checks where the focus goes, what the editor holds and
 * which commands ran. KeyboardWindow makes the window active first, because focus and accelerators
 * depend on that. The later tests walk the settings pages through controlName, which turns the
 * focused widget into a stable name, and closeOpenList, which shuts a list that opened on entry so
 * that the next key reaches the page.
 */
#include "model/document.h"
#include "tests/support/testwindow.h"
#include "ui/statuspanels.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A test window that is already active, with helpers that work on whichever widget has the focus.
struct KeyboardWindow : TestWindow
{
    KeyboardWindow()
    {
        // Without an active window there may be no focus widget, and tab() needs one to send its
        // key to.
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    static QString focusName()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    // Sends the key to the current focus widget, looked up afresh on each call, so repeated calls
    // walk along the focus chain.
    void tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    }
};

} // namespace

TEST(Keyboard, TheCaretStartsInTheEditor)
{
    KeyboardWindow w;
    EXPECT_EQ(KeyboardWindow::focusName(), "Memo1");
    QTest::keyClicks(w->memo(), QStringLiteral("ABC"));
    EXPECT_EQ(w->memo()->toPlainText(), "ABC");
}

// Both halves matter: the text stays "ABC", so no tab character was typed, and the focus has left
// the editor.
TEST(Keyboard, TabLeavesTheEditorWithoutATabCharacter)
{
    KeyboardWindow w;
    w->memo()->setPlainText(QStringLiteral("ABC"));
    w->memo()->setFocus();
    w.tab();
    EXPECT_EQ(w->memo()->toPlainText(), "ABC");
    EXPECT_NE(KeyboardWindow::focusName(), "Memo1");
}

TEST(Keyboard, TabOrderOfTheBigButtonsAndThePages)
{
    KeyboardWindow w;
    w.child("Bprint")->setFocus();
    // The starting control is entered first, so three Tabs give four names.
    QStringList order{KeyboardWindow::focusName()};
    for (int i = 0; i < 3; ++i) {
        w.tab();
        order << KeyboardWindow::focusName();
    }
    // The page control's tabs, then the first page's editor.
    EXPECT_EQ(order, (QStringList{"Bprint", "Bclose", "qt_tabwidget_tabbar", "Memo1"}));
    w.tab(Qt::ShiftModifier);
    EXPECT_EQ(KeyboardWindow::focusName(), "qt_tabwidget_tabbar");
}

TEST(Keyboard, TheEditorHasTheKeysAgainAfterPrinting)
{
    KeyboardWindow w;
    w->memo()->setPlainText(QStringLiteral("AB"));
    w->memo()->setFocus();
    QTest::keyClick(w->memo(), Qt::Key_P, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(w.printer.completedJobs(), 1);
    // The window's own focus widget and the active window are checked apart: typing reaches the
    // editor only when both are right.
    EXPECT_EQ(w->focusWidget(), w->memo());
    EXPECT_EQ(QApplication::activeWindow(), w.window.get());
    // setPlainText left the caret at the start, so "C" lands before "AB" and gives "CAB". Printing
    // must not move the caret.
    QTest::keyClicks(w->memo(), QStringLiteral("C"));
    EXPECT_EQ(w->memo()->toPlainText(), "CAB");
}

TEST(Keyboard, HelpFromAMenuGivesTheKeysBackToTheEditor)
{
    KeyboardWindow w;
    w->memo()->setFocus();
    QTest::keyClick(w->memo(), Qt::Key_E, Qt::AltModifier);
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "Medit");
    // The key goes to the open menu, not to the editor. Help has to show, the menu has to close,
    // and the editor has to remain the window's focus widget.
    QTest::keyClick(menu, Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_TRUE(w->helpWindow()->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(w->focusWidget(), w->memo());
    w->helpWindow()->quit();
}

TEST(Keyboard, EnterPressesTheFocusedBigButton)
{
    KeyboardWindow w;
    w->memo()->setPlainText(QStringLiteral("AB"));
    auto* print = w.child<QAbstractButton>("Bprint");
    print->setFocus();
    QTest::keyClick(print, Qt::Key_Return);
    EXPECT_EQ(w.printer.completedJobs(), 1);
    // Focus is set again so that the second press does not depend on where the first print left
    // it.
    print->setFocus();
    // Qt reports the keypad's Enter as a key of its own, apart from Return, so each is pressed
    // once and the job count goes from 1 to 2.
    QTest::keyClick(print, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w.printer.completedJobs(), 2);

    auto* close = w.child<QAbstractButton>("Bclose");
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
}

TEST(Keyboard, EscapeClosesTheMenuAndItsHint)
{
    KeyboardWindow w;
    w->memo()->setFocus();
    QTest::keyClick(w->memo(), Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // Highlights the entry without running it, which is enough to bring up its hint. Escape must
    // then remove both the menu and the hint.
    menu->setActiveAction(w.action("Mopen"));
    EXPECT_EQ(w->statusBar1()->panelText(0), "ファイルを読み込みます。");
    QTest::keyClick(menu, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(w->statusBar1()->panelText(0), "");
}

TEST(Keyboard, AltWithAKeyNoCommandTakesTypesNothing)
{
    KeyboardWindow w;
    QTest::keyClicks(w->memo(), QStringLiteral("SALE"));
    // Alt+Y is the accelerator of the paper button, whose dialog is
    // cancelled here; Alt+Q and Alt+Z stand for nothing on the text page.
    for (const Qt::Key key : {Qt::Key_Y, Qt::Key_Q, Qt::Key_Z, Qt::Key_5})
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
            QTest::keyClick(w->memo(), key, modifiers);
            EXPECT_EQ(w->memo()->toPlainText(), QStringLiteral("SALE")) << key << " " << int(modifiers);
        }
    // The document holds the same text as the editor, so nothing slipped into the model either.
    EXPECT_EQ(w->document().settings.Memo1, QStringList{QStringLiteral("SALE")});
    // A command's own Alt key still runs it: Alt+P prints, once the button
    // has shown itself pressed for a moment.
    QTest::keyClick(w->memo(), Qt::Key_P, Qt::AltModifier);
    // Waits at most 40 times 50 ms, two seconds in all, and stops as soon as a job is complete.
    for (int i = 0; i < 40 && w.printer.completedJobs() == 0; ++i)
        QTest::qWait(50);
    EXPECT_EQ(w.printer.completedJobs(), 1);
    EXPECT_EQ(w->memo()->toPlainText(), QStringLiteral("SALE"));
    // Without Alt, the letters type as ever.
    w->memo()->setFocus();
    // Puts the caret at the end, so the letter is appended whatever the earlier keys did to the
    // caret.
    w->memo()->moveCursor(QTextCursor::End);
    QTest::keyClick(w->memo(), Qt::Key_Z);
    EXPECT_EQ(w->memo()->toPlainText(), QStringLiteral("SALEz"));
}

namespace {

// The name of a page's control that has the keys: a radio item by its
// group's name and index, a box's own line edit by the box.
QString controlName(QWidget* w)
{
    // No focus gives an empty name, which then fails the comparison instead of crashing here.
    if (!w)
        return {};
    // A widget without a parent passes null to both casts, which return null, so it falls through
    // to its own name.
    if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget()))
        return w->parentWidget()->objectName();
    return w->objectName();
}

// Entering a colour or pattern list from the keyboard opens it: closed again,
// the list keeps the keys.
void closeOpenList(QWidget* window)
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        // A combo box's popup has the box as its parent, and hidePopup closes it through the box.
        // Other popups are closed directly.
        if (auto* box = qobject_cast<QComboBox*>(popup->parentWidget()))
            box->hidePopup();
        else
            popup->close();
        QApplication::processEvents();
        // The offscreen screen leaves the closed list the active window.
        QApplication::setActiveWindow(window);
    }
    // Runs even when no popup was open, so events still pending from the last key are handled
    // before the caller reads the focus.
    QApplication::processEvents();
}

} // namespace

TEST(Keyboard, TabWalksEachSettingsPageInItsOrder)
{
    const QList<std::pair<const char*, QStringList>> pages{
        {"TS2",
         {"LBfont", "Scolor", "SBfontcolorset", "CBfontbold", "CBfontitalic", "CBfontunderline",
          "CBfontstrikeout", "RGfontstyleItem0", "SEfont", "CBfontshadow1", "SBfontshadowcolor",
          "CBfontshadow2", "SEfontoutline"}},
        {"TS3", {"RGSIZEItem0", "RGSETItem0", "cbaiH", "cbai"}},
        {"TS4",
         {"Penline", "waku", "penstyle", "penwidth", "pencolor", "SBwakucolorset", "wakuset", "Penbrush",
          "brushstyle", "brushcolor", "SBbrushcolorset", "BG", "BGstyle", "BGcolor", "SBbgcolorset"}},
    };
    for (const auto& [page, order] : pages) {
        SCOPED_TRACE(page);
        KeyboardWindow w;
        // The page comes to the front before its first control is looked up, because the settings
        // pages are built when first shown.
        w->pageControl()->setCurrentWidget(w.child(page));
        QApplication::processEvents();
        w.child(order.first().toUtf8().constData())->setFocus(Qt::OtherFocusReason);
        QStringList walked{controlName(QApplication::focusWidget())};
        // The length of the expected list bounds the walk, so a wrong order ends in a mismatch
        // rather than an endless loop. For TS3, four names take three Tabs.
        while (walked.size() < order.size()) {
            w.tab();
            closeOpenList(w.window.get());
            walked << controlName(QApplication::focusWidget());
        }
        // Joined into one string, so a failure prints the whole walk beside the expected one.
        EXPECT_EQ(walked.join(u' ').toStdString(), order.join(u' ').toStdString());
    }
}

TEST(Keyboard, AGroupsLetterTakesTheKeysIntoIt)
{
    struct Case
    {
        const char* page;
        Qt::Key key;
        const char* control;
    };
    // A letter belongs to its page: Alt+S goes to CBfontbold on TS2 but to RGSIZEItem0 on TS3, and
    // Alt+W goes to SEfontoutline or cbai.
    const Case cases[] = {
        {"TS2", Qt::Key_M, "Scolor"},
        {"TS2", Qt::Key_S, "CBfontbold"},
        {"TS2", Qt::Key_K, "RGfontstyleItem0"},
        {"TS2", Qt::Key_D, "SEfont"},
        {"TS2", Qt::Key_W, "SEfontoutline"},
        {"TS3", Qt::Key_S, "RGSIZEItem0"},
        {"TS3", Qt::Key_J, "RGSETItem0"},
        {"TS3", Qt::Key_W, "cbai"},
        {"TS3", Qt::Key_G, "cbaiH"},
        {"TS4", Qt::Key_Q, "waku"},
        {"TS4", Qt::Key_Z, "wakuset"},
        {"TS4", Qt::Key_L, "BGcolor"},
    };
    KeyboardWindow w;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.control);
        w->pageControl()->setCurrentWidget(w.child(c.page));
        QApplication::processEvents();
        // Each case starts from the tab bar, outside the groups, so focus left by the case before
        // cannot pass for a result.
        w->pageControl()->tabBar()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        closeOpenList(w.window.get());
        EXPECT_EQ(controlName(QApplication::focusWidget()).toStdString(), c.control);
    }
}

TEST(Keyboard, TickingAFrameOrBackgroundBoxMovesOnToItsFirstList)
{
    const QList<std::pair<const char*, const char*>> cases{
        {"Penline", "waku"}, {"Penbrush", "brushstyle"}, {"BG", "BGstyle"}};
    // One window serves all the cases, so a later box is toggled with the earlier ones already
    // changed.
    KeyboardWindow w;
    w->pageControl()->setCurrentWidget(w.child("TS4"));
    QApplication::processEvents();
    for (const auto& [box, list] : cases) {
        SCOPED_TRACE(box);
        QWidget* check = w.child(box);
        // Focus is given without a mouse or Tab reason, and Space then toggles the box as a user
        // at the keyboard would.
        check->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(check, Qt::Key_Space);
        QApplication::processEvents();
        // The list may have opened as it took the focus. Closing it leaves the keys with the box,
        // whose name is compared next.
        closeOpenList(w.window.get());
        EXPECT_EQ(controlName(QApplication::focusWidget()).toStdString(), list);
    }
}
