#include "tests/support/testwindow.h"
#include "ui/helpwindow.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

TEST(HelpWindow, EveryContextOfTheWindowHasATopic)
{
    HelpWindow help;
    // The window's menus, tool bars, pages, editor, file commands and printing.
    const int contexts[] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                            20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 35, 36, 40, 58, 66, 10001};
    for (int context : contexts) {
        const QUrl topic = help.topicForContext(context);
        EXPECT_FALSE(topic.isEmpty()) << context;
        EXPECT_TRUE(help.showContext(context)) << context;
        EXPECT_EQ(help.currentTopic(), topic);
    }
    EXPECT_FALSE(help.showContext(999));
    EXPECT_TRUE(help.currentTopic().toString().endsWith(QStringLiteral("contents.html")));
}

TEST(HelpWindow, ContentsTreeHighlightsTheTopicShown)
{
    HelpWindow help;
    help.showContents();
    EXPECT_EQ(help.highlightedEntry(), QStringLiteral("目次"));
    // A topic of the tree, however it came up: by its context, then back.
    help.showHelpOnHelp();
    const QString usingHelp = help.highlightedEntry();
    EXPECT_FALSE(usingHelp.isEmpty());
    EXPECT_NE(usingHelp, QStringLiteral("目次"));
    ASSERT_TRUE(help.showContext(12));
    const QString printing = help.highlightedEntry();
    EXPECT_FALSE(printing.isEmpty());
    EXPECT_NE(printing, usingHelp);
    help.findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"))->backward();
    EXPECT_EQ(help.highlightedEntry(), usingHelp);
}

TEST(HelpWindow, ContentsKeywordsAndUsingHelp)
{
    HelpWindow help;
    help.showContents();
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.currentTopic().toString().endsWith(QStringLiteral("contents.html")));
    help.showHelpOnHelp();
    EXPECT_TRUE(help.currentTopic().toString().endsWith(QStringLiteral("using.html")));
    const QStringList all = help.keywordMatches(QString());
    const QStringList found = help.keywordMatches(QStringLiteral("印刷"));
    EXPECT_FALSE(found.isEmpty());
    EXPECT_LT(found.size(), all.size());
    for (const QString& entry : found)
        EXPECT_TRUE(entry.contains(QStringLiteral("印刷"))) << entry.toStdString();
    EXPECT_TRUE(help.keywordMatches(QStringLiteral("存在しない言葉")).isEmpty());
    help.quit();
    EXPECT_FALSE(help.isVisible());
}

TEST(HelpWindow, F1OpensTheTopicOfTheFocusedControlOrHighlightedEntry)
{
    TestWindow w;
    QApplication::setActiveWindow(w.window.get());
    w->memo()->setFocus();
    QTest::keyClick(w->memo(), Qt::Key_F1);
    HelpWindow* help = w->helpWindow();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->currentTopic(), help->topicForContext(29));

    QMenu* file = w.action("Mfile")->menu();
    file->popup(QPoint(0, 0));
    QApplication::processEvents();
    file->setActiveAction(w.action("Mexit"));
    ASSERT_EQ(file->activeAction(), w.action("Mexit"));
    QTest::keyClick(file, Qt::Key_F1);
    EXPECT_EQ(help->currentTopic(), help->topicForContext(14));
    EXPECT_FALSE(file->isVisible());

    // Closing the main window quits the help.
    w->close();
    EXPECT_FALSE(help->isVisible());
}

TEST(HelpWindow, HelpMenuCommands)
{
    TestWindow w;
    w.action("Mkeyword")->trigger();
    EXPECT_TRUE(w->helpWindow()->isVisible());
    w.action("Muse")->trigger();
    EXPECT_TRUE(w->helpWindow()->currentTopic().toString().endsWith(QStringLiteral("using.html")));
    w.button("SBhelp")->click();
    EXPECT_TRUE(w->helpWindow()->currentTopic().toString().endsWith(QStringLiteral("contents.html")));
}
