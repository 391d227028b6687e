/*
 * Shows the help pages held in the program's resources, with a contents tree and a searchable
 * keyword list beside the browser. The constructor reads the pages once, which fills the maps from
 * context number and from keyword to page, then fills tree and list, and connects the signals
 * last. Tree, list and context numbers lead to a page through open(), while links, Back and
 * Forward act on the browser directly. Each change of the browser's source comes back to
 * highlightInContents(), which finds the tree entry by comparing URLs, so tree entries must be
 * made with pageUrl().
 */
#include "ui/helpwindow.h"

#include "ui/icons.h"
#include "ui/resources.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// The same directory in the form that QFile and QDir read; pageUrl() gives the qrc: form that the
// browser needs.
const QString helpRoot = QStringLiteral(":/mivro/help/");

QUrl pageUrl(const QString& file)
{
    return QUrl(QStringLiteral("qrc:/mivro/help/") + file);
}

QString metaContent(const QString& html, const QString& name)
{
    // The page must write name before content, both in double quotes; otherwise nothing matches
    // and captured(1) gives an empty string. The name goes into the pattern as it is, so it must
    // hold no characters special to regular expressions.
    const QRegularExpression re(QStringLiteral("<meta\\s+name=\"%1\"\\s+content=\"([^\"]*)\"").arg(name));
    return re.match(html).captured(1);
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    // Comes first because loadTopics() and fillContents() below read from :/mivro/help/.
    loadProgramResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("ヘルプ — Mivro"));
    setWindowIcon(programIcon("mivro"));
    resize(760, 540);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("HelpToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* contents = toolBar->addAction(commandIcon("go-home", "help"), QStringLiteral("目次"));
    QAction* back = toolBar->addAction(commandIcon("go-previous", "back"), QStringLiteral("戻る"));
    QAction* forward = toolBar->addAction(commandIcon("go-next", "forward"), QStringLiteral("進む"));
    QAction* using_ = toolBar->addAction(QStringLiteral("ヘルプの使い方"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("HelpTabs"));
    m_contentsTree = new QTreeWidget(m_tabs);
    m_contentsTree->setObjectName(QStringLiteral("HelpContents"));
    m_contentsTree->setHeaderHidden(true);
    // This is tab 0 and the keyword page becomes tab 1; showContents() and showKeywordSearch()
    // select them by these numbers.
    m_tabs->addTab(m_contentsTree, QStringLiteral("目次"));

    auto* indexPage = new QWidget(m_tabs);
    auto* indexLayout = new QVBoxLayout(indexPage);
    m_search = new QLineEdit(indexPage);
    m_search->setObjectName(QStringLiteral("HelpSearch"));
    m_search->setPlaceholderText(QStringLiteral("キーワードを入力"));
    m_index = new QListWidget(indexPage);
    m_index->setObjectName(QStringLiteral("HelpIndex"));
    indexLayout->addWidget(m_search);
    indexLayout->addWidget(m_index);
    m_tabs->addTab(indexPage, QStringLiteral("キーワード"));

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    // When the window grows, the browser takes the added width and the tabs keep theirs.
    splitter->setStretchFactor(1, 1);
    // 250 + 510 = 760, the initial width of the window.
    splitter->setSizes({250, 510});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter);

    // Must run before fillIndex(), which lists the keywords gathered here. fillContents() reads
    // its page by itself.
    loadTopics();
    fillContents();
    fillIndex(QString());

    connect(contents, &QAction::triggered, this, &HelpWindow::showContents);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(using_, &QAction::triggered, this, &HelpWindow::showHelpOnHelp);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::highlightInContents);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // There is no history yet; later the two availability signals above switch the buttons.
    back->setEnabled(false);
    forward->setEnabled(false);
    // Activation covers the keyboard and itemClicked the single click, so both are connected, here
    // and for the index list.
    connect(m_contentsTree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { open(item->data(0, Qt::UserRole).toUrl()); });
    connect(m_contentsTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { open(item->data(0, Qt::UserRole).toUrl()); });
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::fillIndex);
    // Enter opens the first match straight from the search field, whichever row is current, and
    // does nothing when the list is empty.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_index->count() > 0)
            open(m_index->item(0)->data(Qt::UserRole).toUrl());
    });
    connect(m_index, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { open(item->data(Qt::UserRole).toUrl()); });
    connect(m_index, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { open(item->data(Qt::UserRole).toUrl()); });
}

// Meant to run once: it adds to the lists without clearing them, so a second call would enter each
// topic and keyword twice.
void HelpWindow::loadTopics()
{
    const QStringList files = QDir(helpRoot).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QFile f(helpRoot + file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(f.readAll());
        // The title is filled in below and stays empty for a page without a title element.
        Topic topic{pageUrl(file), QString()};
        const QRegularExpression titleRe(QStringLiteral("<title>([^<]*)</title>"));
        topic.title = titleRe.match(html).captured(1);
        m_topics.append(topic);
        const QStringList numbers
            = metaContent(html, QStringLiteral("context")).split(u' ', Qt::SkipEmptyParts);
        // A content of "10 20" leads both numbers to this page. If two pages name the same number,
        // the one later in file name order wins, as insert() replaces the value.
        for (const QString& number : numbers)
            m_contexts.insert(number.toInt(), topic.url);
        const QStringList words
            = metaContent(html, QStringLiteral("keywords")).split(u',', Qt::SkipEmptyParts);
        // "font, size" gives the keywords "font" and "size". A word used by several pages keeps
        // one entry for each, as the map is a multimap.
        for (const QString& word : words)
            m_keywords.insert(word.trimmed(), topic);
    }
}

void HelpWindow::fillContents()
{
    // The tree follows the links of the contents page, grouped by its headings.
    QFile f(helpRoot + QStringLiteral("contents.html"));
    // Without the contents page the tree stays empty, its root entry included.
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QString html = QString::fromUtf8(f.readAll());
    // Group 1 is the text of a heading, groups 2 and 3 are the file and text of a link. A link
    // with a fragment, such as "using.html#keys", does not match and gets no entry.
    const QRegularExpression re(QStringLiteral("<h2>([^<]*)</h2>|<a href=\"([^\"#]+\\.html)\">([^<]*)</a>"));
    auto* root = new QTreeWidgetItem(m_contentsTree, {QStringLiteral("目次")});
    root->setData(0, Qt::UserRole, pageUrl(QStringLiteral("contents.html")));
    // Links that come before the first heading are placed under the root entry.
    QTreeWidgetItem* group = root;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            // A heading is a top-level entry beside the root and collects the links after it until
            // the next heading. It has no page of its own, so it opens the contents page.
            group = new QTreeWidgetItem(m_contentsTree, {m.captured(1)});
            group->setData(0, Qt::UserRole, pageUrl(QStringLiteral("contents.html")));
        } else {
            auto* item = new QTreeWidgetItem(group, {m.captured(3)});
            item->setData(0, Qt::UserRole, pageUrl(m.captured(2)));
        }
    }
    m_contentsTree->expandAll();
}

// Runs on each change of source, whether by a link, the history or open(). Making an entry current
// emits neither itemClicked nor itemActivated, so the page is not opened a second time.
void HelpWindow::highlightInContents(const QUrl& url)
{
    // The contents page stands for the headings too: its own entry is the first.
    const QUrl topic = url.adjusted(QUrl::RemoveFragment);
    // The fragment is gone by now, so a jump to a section still marks the entry of its page.
    for (QTreeWidgetItemIterator it(m_contentsTree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toUrl() == topic) {
            m_contentsTree->setCurrentItem(*it);
            m_contentsTree->scrollToItem(*it);
            return;
        }
    }
    // A topic that only the index leads to leaves nothing highlighted.
    m_contentsTree->clearSelection();
    // Clearing the selection leaves the current entry as it was, so that is reset separately.
    m_contentsTree->setCurrentItem(nullptr);
}

QList<std::pair<QString, QUrl>> HelpWindow::indexEntries(const QString& filter) const
{
    QList<std::pair<QString, QUrl>> entries;
    // A search text of blanks only counts as empty and lets each keyword through.
    const QString needle = filter.trimmed();
    // The map runs in key order, which gives the list its sorting.
    for (auto it = m_keywords.cbegin(); it != m_keywords.cend(); ++it) {
        if (!needle.isEmpty() && !it.key().contains(needle, Qt::CaseInsensitive))
            continue;
        // A keyword of several topics gets one entry per topic.
        const bool shared = m_keywords.count(it.key()) > 1;
        // A keyword "font" found in the topics "A" and "B" gives "font － A" and "font － B"; with a
        // single topic it stays "font".
        entries.append(
            {shared ? it.key() + QStringLiteral(" － ") + it.value().title : it.key(), it.value().url});
    }
    return entries;
}

// Gives the texts the index list would show for this search, in the same order, without touching
// the list.
QStringList HelpWindow::keywordMatches(const QString& text) const
{
    QStringList result;
    for (const auto& entry : indexEntries(text))
        result.append(entry.first);
    return result;
}

void HelpWindow::fillIndex(const QString& filter)
{
    m_index->clear();
    for (const auto& [text, url] : indexEntries(filter)) {
        // Creating the item with the list as parent adds it at the end and gives the list
        // ownership; clear() deletes it later.
        auto* item = new QListWidgetItem(text, m_index);
        item->setData(Qt::UserRole, url);
    }
    // Making the row current is neither a click nor an activation, so typing in the search field
    // does not open pages.
    if (m_index->count() > 0)
        m_index->setCurrentRow(0);
}

void HelpWindow::open(const QUrl& url)
{
    // An item without a stored URL yields an empty one, which is not valid, and the present page
    // stays.
    if (url.isValid())
        m_browser->setSource(url);
}

void HelpWindow::present()
{
    // show() does not bring forward a window that is already visible, hence the two calls after
    // it.
    show();
    raise();
    activateWindow();
}

QUrl HelpWindow::currentTopic() const
{
    return m_browser->source();
}

QUrl HelpWindow::topicForContext(int context) const
{
    // An unknown number gives an empty QUrl, which showContext() tests for.
    return m_contexts.value(context);
}

void HelpWindow::showContents()
{
    m_tabs->setCurrentIndex(0);
    open(pageUrl(QStringLiteral("contents.html")));
    present();
}

void HelpWindow::showKeywordSearch()
{
    m_tabs->setCurrentIndex(1);
    present();
    // Done after the window is shown and active. With the old text selected, typing replaces it.
    m_search->setFocus();
    m_search->selectAll();
}

void HelpWindow::showHelpOnHelp()
{
    open(pageUrl(QStringLiteral("using.html")));
    present();
}

// A topic that is found leaves the current tab alone; the fallback switches to the contents tab.
bool HelpWindow::showContext(int context)
{
    const QUrl url = topicForContext(context);
    if (url.isEmpty()) {
        showContents();
        return false;
    }
    open(url);
    present();
    return true;
}

void HelpWindow::quit()
{
    // Unless Qt::WA_DeleteOnClose is set, this only hides the window, and page, history and search
    // text are still there when it is shown again.
    close();
}
