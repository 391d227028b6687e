#include "model/document.h"
#include "tests/support/testwindow.h"
#include "ui/statuspanels.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct KeyboardWindow : TestWindow
{
    KeyboardWindow()
    {
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    static QString focusName()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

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
    EXPECT_EQ(w->focusWidget(), w->memo());
    EXPECT_EQ(QApplication::activeWindow(), w.window.get());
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
    print->setFocus();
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
    // Alt+T and Alt+Y are the accelerators of the font and paper buttons,
    // whose dialogs are cancelled here; Alt+Q and Alt+Z stand for nothing.
    for (const Qt::Key key : {Qt::Key_T, Qt::Key_Y, Qt::Key_Q, Qt::Key_Z, Qt::Key_5})
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
            QTest::keyClick(w->memo(), key, modifiers);
            EXPECT_EQ(w->memo()->toPlainText(), QStringLiteral("SALE")) << key << " " << int(modifiers);
        }
    EXPECT_EQ(w->document().settings.Memo1, QStringList{QStringLiteral("SALE")});
    // A command's own Alt key still runs it: Alt+P prints, once the button
    // has shown itself pressed for a moment.
    QTest::keyClick(w->memo(), Qt::Key_P, Qt::AltModifier);
    for (int i = 0; i < 40 && w.printer.completedJobs() == 0; ++i)
        QTest::qWait(50);
    EXPECT_EQ(w.printer.completedJobs(), 1);
    EXPECT_EQ(w->memo()->toPlainText(), QStringLiteral("SALE"));
    // Without Alt, the letters type as ever.
    w->memo()->setFocus();
    w->memo()->moveCursor(QTextCursor::End);
    QTest::keyClick(w->memo(), Qt::Key_Z);
    EXPECT_EQ(w->memo()->toPlainText(), QStringLiteral("SALEz"));
}
