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
