/*
 * Checks the small window shown while a job prints. The window refers to a bool owned by the
 * caller and raises it when Cancel is pressed by click or key, but stays on screen. The tests of
 * Cancel therefore look at the flag and at the visibility separately.
 */
#include "model/document.h"
#include "ui/printprogress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(PrintProgressWindow, ShowsWhatItIsGiven)
{
    // The flag is declared before the window, which goes on writing to it and so must not outlive
    // it.
    bool cancelled = false;
    PrintProgressWindow progress(cancelled, nullptr);
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Mivro"));
    EXPECT_EQ(progress.size(), QSize(300, 160));
    EXPECT_TRUE(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(progress.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(progress.label1()->text(), QStringLiteral("印刷中"));
    EXPECT_EQ(progress.label2()->text(), QStringLiteral("未処理"));
    EXPECT_EQ(progress.cancelButton()->text(), QStringLiteral("キャンセル(&C)"));
    // The window shows both values as given. 3 of 8 is 37.5 %, so the rounding to 38 is the
    // caller's.
    progress.showProgress(38, QStringLiteral("3 / 8 行"));
    EXPECT_EQ(progress.progressBar()->value(), 38);
    EXPECT_EQ(progress.label2()->text(), QStringLiteral("3 / 8 行"));
}

TEST(PrintProgressWindow, CancelOnlyRaisesTheFlag)
{
    bool cancelled = false;
    PrintProgressWindow progress(cancelled, nullptr);
    progress.show();
    progress.cancelButton()->click();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(progress.isVisible());
    // No close box, and neither Escape nor closing takes the window away.
    progress.reject();
    progress.close();
    EXPECT_TRUE(progress.isVisible());
}

// The keyboard reaches Cancel the way it would in any dialog; the window stays
// until the job notices the flag.
TEST(PrintProgressWindow, KeysThatPressCancel)
{
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool onButton;
    } cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, false},
        {Qt::Key_Return, Qt::NoModifier, false},
        {Qt::Key_Enter, Qt::KeypadModifier, false},
        {Qt::Key_Space, Qt::NoModifier, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Each case gets a new flag and window, so a press in one round cannot count for the next.
        bool cancelled = false;
        PrintProgressWindow progress(cancelled, nullptr);
        progress.show();
        progress.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&progress));
        // Space presses a button only when the button itself receives it. The other keys go to the
        // window, which has to turn them into a press of Cancel.
        QWidget* target = c.onButton ? static_cast<QWidget*>(progress.cancelButton()) : &progress;
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(progress.isVisible());
    }
}
