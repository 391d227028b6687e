#pragma once

#include <QMap>
#include <QMultiMap>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

// The program's help: topics in HTML that ship with it (:/mivro/help/), each
// naming its help context numbers and keywords in meta tags; a contents page,
// a keyword index with a search field, and a page on using help.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The help commands of the window.
    void showContents();
    void showKeywordSearch();
    void showHelpOnHelp();
    // The topic of a help context; false (and the contents shown) when no topic has it.
    bool showContext(int context);
    // Quit: the window closes.
    void quit();

    // The topic that serves a context number, or an empty URL.
    QUrl topicForContext(int context) const;
    QList<int> contexts() const { return m_contexts.keys(); }
    QUrl currentTopic() const;
    // The index entries that the search text selects.
    QStringList keywordMatches(const QString& text) const;

private:
    struct Topic
    {
        QUrl url;
        QString title;
    };
    void loadTopics();
    void fillContents();
    void highlightInContents(const QUrl& url);
    QList<std::pair<QString, QUrl>> indexEntries(const QString& filter) const;
    void fillIndex(const QString& filter);
    void open(const QUrl& url);
    void present();

    QMap<int, QUrl> m_contexts;
    QMultiMap<QString, Topic> m_keywords;
    QList<Topic> m_topics;
    QTabWidget* m_tabs = nullptr;
    QTreeWidget* m_contentsTree = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_index = nullptr;
    QTextBrowser* m_browser = nullptr;
};
