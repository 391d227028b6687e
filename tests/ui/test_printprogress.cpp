#include "model/document.h"
#include "tests/support/testwindow.h"
#include "ui/printprogress.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(PrintProgressWindow, ShowsTheShareOfLinesBegun)
{
    bool cancelled = false;
    PrintProgressWindow progress(cancelled, nullptr);
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Mivro"));
    EXPECT_EQ(progress.size(), QSize(300, 160));
    EXPECT_TRUE(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(progress.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(progress.label1()->text(), QStringLiteral("印刷中"));
    EXPECT_EQ(progress.label2()->text(), QStringLiteral("未処理"));
    EXPECT_EQ(progress.cancelButton()->text(), QStringLiteral("キャンセル(&C)"));
    const struct
    {
        int line;
        int count;
        int bar;
        const char* label;
    } cases[] = {{1, 4, 25, "1 / 4 行"}, {2, 4, 50, "2 / 4 行"}, {4, 4, 100, "4 / 4 行"},
                 {1, 8, 12, "1 / 8 行"}, {3, 8, 38, "3 / 8 行"}, {1, 3, 33, "1 / 3 行"}};
    for (const auto& c : cases) {
        progress.showLine(c.line, c.count);
        EXPECT_EQ(progress.progressBar()->value(), c.bar) << c.line << "/" << c.count;
        EXPECT_EQ(progress.label2()->text(), QString::fromUtf8(c.label));
    }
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

TEST(PrintProgressWindow, WindowIsDisabledWhileTheJobRunsAndRestoredAfter)
{
    TestWindow w;
    const QStringList menus{QStringLiteral("Mfile"), QStringLiteral("Medit"), QStringLiteral("Mprint"),
                            QStringLiteral("Mhelp"), QStringLiteral("Moption")};
    const QStringList buttons{QStringLiteral("Bclose"), QStringLiteral("Bprint"), QStringLiteral("Bfont"),
                              QStringLiteral("Bprinter")};
    QMap<QString, bool> before;
    for (const QString& b : buttons)
        before[b] = w->findChild<QWidget*>(b)->isEnabled();

    w->beginPrintProgress();
    ASSERT_NE(w->printProgress(), nullptr);
    EXPECT_TRUE(w->printProgress()->isVisible());
    for (const QString& m : menus)
        EXPECT_FALSE(w->action(m)->isEnabled()) << m.toStdString();
    for (const QString& b : buttons)
        EXPECT_FALSE(w->findChild<QWidget*>(b)->isEnabled()) << b.toStdString();
    EXPECT_FALSE(w->memo()->isEnabled());
    // The tool bars stay usable.
    EXPECT_TRUE(w.button("SBrepaint")->isEnabled());

    w->document().PrintCancelled = false;
    w->printProgress()->cancelButton()->click();
    EXPECT_TRUE(w->document().PrintCancelled);

    w->endPrintProgress();
    EXPECT_EQ(w->printProgress(), nullptr);
    for (const QString& m : menus)
        EXPECT_TRUE(w->action(m)->isEnabled()) << m.toStdString();
    for (const QString& b : buttons)
        EXPECT_EQ(w->findChild<QWidget*>(b)->isEnabled(), before[b]) << b.toStdString();
    EXPECT_TRUE(w->memo()->isEnabled());
}
