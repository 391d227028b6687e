/*
 * Checks that the help topics, the contents tree, the keyword index and the context numbers
 * carried by the main window fit together. Topics are read straight from the Qt resources, so they
 * can be compared with what the help window offers. Most tests use a HelpWindow alone; those on
 * carried contexts, F1 and the help menu need the whole main window. The help's widgets are found
 * by object name, and the entries of its tree and index hold their topic's URL under Qt::UserRole.
 */
#include "tests/support/testwindow.h"
#include "ui/helpwindow.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

const QString helpFolder = QStringLiteral(":/mivro/help/");

QString topicText(const QString& file)
{
    QFile f(helpFolder + file);
    // A topic that can't be opened reads as empty text.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString fileOf(const QUrl& url)
{
    // Topics are compared by file alone: an entry pointing to paper.html#size counts as
    // paper.html.
    return url.adjusted(QUrl::RemoveFragment).fileName();
}

} // namespace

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
        // Showing a context must land on the very topic that the lookup names.
        EXPECT_EQ(help.currentTopic(), topic);
    }
    // An unknown context reports false but still shows the contents page, so the user isn't left
    // on the topic shown last.
    EXPECT_FALSE(help.showContext(999));
    EXPECT_TRUE(help.currentTopic().toString().endsWith(QStringLiteral("contents.html")));
}

TEST(HelpWindow, EachSettingsPageAndGroupHasATopicOfItsOwn)
{
    HelpWindow help;
    // The file is named for each context, so a number that leads to a neighbour's topic fails
    // here, though it would pass a test that only asks for some topic.
    const QList<std::pair<int, const char*>> cases{
        {35, "font.html"},        {37, "fonteffect.html"}, {38, "fontshadow.html"},
        {39, "fontoutline.html"}, {66, "fontdialog.html"}, {30, "style.html"},
        {31, "sizemode.html"},    {32, "alignment.html"},  {33, "widthscale.html"},
        {34, "linespacing.html"}, {36, "frame.html"},      {70, "framesettings.html"},
        {71, "background.html"},
    };
    for (const auto& [context, file] : cases)
        EXPECT_EQ(fileOf(help.topicForContext(context)), QLatin1String(file)) << context;
}

TEST(HelpWindow, EveryContextThatTheWindowCarriesHasATopic)
{
    // Whatever the menus, pages and controls name, including what is added to them later.
    TestWindow w(false);
    // findChildren sees only objects that exist, and the settings pages are otherwise built when
    // first shown.
    w->buildAllPages();
    HelpWindow* help = w->helpWindow();
    QSet<int> contexts;
    for (const QObject* object : w->findChildren<QObject*>()) {
        // An object without the property yields 0 and is skipped, so 0 can't serve as a context
        // number.
        if (const int context = object->property("helpContext").toInt())
            contexts.insert(context);
    }
    // Two known contexts must have been collected; with an empty set the loop below would pass
    // without checking anything.
    ASSERT_TRUE(contexts.contains(12) && contexts.contains(10001));
    for (int context : contexts)
        EXPECT_FALSE(help->topicForContext(context).isEmpty()) << context;
}

TEST(HelpWindow, EveryTopicIsReachableFromTheContentsOrTheIndex)
{
    HelpWindow help;
    QSet<QString> reachable;
    auto* tree = help.findChild<QTreeWidget*>(QStringLiteral("HelpContents"));
    ASSERT_TRUE(tree);
    // The iterator also walks nested entries, not just the top level.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        reachable.insert(fileOf((*it)->data(0, Qt::UserRole).toUrl()));
    auto* index = help.findChild<QListWidget*>(QStringLiteral("HelpIndex"));
    ASSERT_TRUE(index);
    for (int i = 0; i < index->count(); ++i)
        reachable.insert(fileOf(index->item(i)->data(Qt::UserRole).toUrl()));

    // The list comes from the folder itself, so a topic added without an entry in the contents or
    // the index fails.
    const QStringList topics = QDir(helpFolder).entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_FALSE(topics.isEmpty());
    // Captures the file part of a link: "paper.html#size" gives "paper.html", while a link within
    // the page such as "#size" doesn't match at all. A link with a scheme gives just the scheme,
    // for example "https", which is no topic and therefore fails.
    const QRegularExpression link(QStringLiteral("href=\"([^\":#]+)[^\"]*\""));
    for (const QString& topic : topics) {
        EXPECT_TRUE(reachable.contains(topic)) << qPrintable(topic);
        // A link inside a topic leads to another topic.
        for (auto it = link.globalMatch(topicText(topic)); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(topics.contains(target)) << qPrintable(topic + QStringLiteral(" → ") + target);
        }
    }
}

TEST(HelpWindow, NoTopicSendsTheUserToWhatOnlyWindowsHas)
{
    const char* windowsOnly[]
        = {"メモ帳", "notepad",        "レジストリ",         "registry",         ".hlp",
           "C:\\",   "エクスプローラ", "コントロールパネル", "スタートメニュー", "マイコンピュータ"};
    for (const QString& topic : QDir(helpFolder).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString text = topicText(topic);
        // The whole source is searched, markup included, and regardless of case, so "Notepad" is
        // found as well as "notepad".
        for (const char* word : windowsOnly)
            EXPECT_FALSE(text.contains(QString::fromUtf8(word), Qt::CaseInsensitive))
                << qPrintable(topic) << ": " << word;
    }
}

TEST(HelpWindow, TheContentsHighlightTheTopicShown)
{
    HelpWindow help;
    auto* tree = help.findChild<QTreeWidget*>(QStringLiteral("HelpContents"));
    ASSERT_TRUE(tree);
    // Gives an empty string when the tree has no current entry, so a lost highlight fails as a
    // comparison instead of crashing.
    const auto highlighted = [&] {
        return tree->currentItem() ? fileOf(tree->currentItem()->data(0, Qt::UserRole).toUrl()) : QString();
    };
    // F1, a link inside a topic, back, the contents command.
    help.showContext(12);
    EXPECT_EQ(highlighted(), QStringLiteral("print.html"));
    EXPECT_TRUE(tree->currentItem()->isSelected());
    auto* browser = help.findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    ASSERT_TRUE(browser);
    // Setting the source on the browser goes past the help window's own methods, as a followed
    // link does; the tree has to follow the browser, not just showContext.
    browser->setSource(QUrl(QStringLiteral("qrc:/mivro/help/paper.html")));
    EXPECT_EQ(highlighted(), QStringLiteral("paper.html"));
    browser->backward();
    EXPECT_EQ(highlighted(), QStringLiteral("print.html"));
    help.showContents();
    EXPECT_EQ(highlighted(), QStringLiteral("contents.html"));
    // The contents page belongs to the first entry at the top of the tree, so the highlight must
    // be on that very item.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
}

TEST(HelpWindow, TheIndexLeadsFromAKeywordToItsTopic)
{
    HelpWindow help;
    auto* search = help.findChild<QLineEdit*>(QStringLiteral("HelpSearch"));
    auto* index = help.findChild<QListWidget*>(QStringLiteral("HelpIndex"));
    ASSERT_TRUE(search && index);
    const QList<std::pair<const char*, const char*>> cases{
        {"PDF", "printing.html"},
        {"CUPS", "printing.html"},
        {"プリンタの追加", "printing.html"},
        {"Linux での印刷", "printing.html"},
        {"コマンドライン", "commandline.html"},
        {"終了コード", "commandline.html"},
        {"設定フォルダ", "files.html"},
        {"文字コード", "files.html"},
        {"ファイルの置き場所と文字コード", "files.html"},
        {"mvfﾌｧｲﾙの関連付け", "association.html"},
        {"設定レポート", "report.html"},
    };
    // Each word is set as the search text, and the entries for exactly that word are then gathered
    // from the index. Entries that merely contain it are passed over: a search for 文字コード doesn't
    // count ファイルの置き場所と文字コード.
    for (const auto& [word, file] : cases) {
        const QString keyword = QString::fromUtf8(word);
        search->setText(keyword);
        QStringList topics;
        for (int i = 0; i < index->count(); ++i) {
            const QString entry = index->item(i)->text();
            // A keyword of several topics is followed by the topic's title.
            if (entry == keyword || entry.startsWith(keyword + QStringLiteral(" － ")))
                topics.append(fileOf(index->item(i)->data(Qt::UserRole).toUrl()));
        }
        // One keyword may lead to several topics; it is enough that the expected one is among
        // them.
        EXPECT_TRUE(topics.contains(QLatin1String(file))) << word << ": " << qPrintable(topics.join(u' '));
    }
}

TEST(HelpWindow, ContentsKeywordsAndUsingHelp)
{
    HelpWindow help;
    help.showContents();
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.currentTopic().toString().endsWith(QStringLiteral("contents.html")));
    help.showHelpOnHelp();
    EXPECT_TRUE(help.currentTopic().toString().endsWith(QStringLiteral("using.html")));
    // An empty search matches every keyword, which gives the total that a real search has to stay
    // below.
    const QStringList all = help.keywordMatches(QString());
    const QStringList found = help.keywordMatches(QStringLiteral("印刷"));
    EXPECT_FALSE(found.isEmpty());
    EXPECT_LT(found.size(), all.size());
    for (const QString& entry : found)
        EXPECT_TRUE(entry.contains(QStringLiteral("印刷"))) << entry.toStdString();
    // A word that occurs nowhere gives an empty list, not the full one.
    EXPECT_TRUE(help.keywordMatches(QStringLiteral("存在しない言葉")).isEmpty());
    help.quit();
    EXPECT_FALSE(help.isVisible());
}

TEST(HelpWindow, F1OpensTheTopicOfTheFocusedControlOrHighlightedEntry)
{
    TestWindow w;
    // A widget gets the keyboard focus only in an active window, so the window is activated before
    // the editor is focused.
    QApplication::setActiveWindow(w.window.get());
    w->memo()->setFocus();
    QTest::keyClick(w->memo(), Qt::Key_F1);
    HelpWindow* help = w->helpWindow();
    EXPECT_TRUE(help->isVisible());
    // 29 is the context expected for the editor.
    EXPECT_EQ(help->currentTopic(), help->topicForContext(29));

    QMenu* file = w.action("Mfile")->menu();
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    file->popup(QPoint(0, 0));
    QApplication::processEvents();
    file->setActiveAction(w.action("Mexit"));
    // F1 goes by the highlighted entry, so the test stops here if the highlight wasn't taken.
    ASSERT_EQ(file->activeAction(), w.action("Mexit"));
    // The key goes to the menu, not to the window: an open menu receives the keyboard input.
    QTest::keyClick(file, Qt::Key_F1);
    EXPECT_EQ(help->currentTopic(), help->topicForContext(14));
    // F1 must also close the menu, which would otherwise stay open and keep hold of the keyboard.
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
    // This leaves using.html on show, so the contents page checked at the end can only come from
    // the SBhelp button.
    EXPECT_TRUE(w->helpWindow()->currentTopic().toString().endsWith(QStringLiteral("using.html")));
    w.button("SBhelp")->click();
    EXPECT_TRUE(w->helpWindow()->currentTopic().toString().endsWith(QStringLiteral("contents.html")));
}
