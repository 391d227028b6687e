#include "ui/icons.h"

#include "ui/resources.h"
#include "ui/themeicons.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QString>

namespace {

// One icon per picture for the process: its pixmaps, drawn once per size,
// serve every window and button that shows it (the program's picture alone
// is drawn at four sizes for each window's title bar).
QIcon ownIcon(const QString& file)
{
    static QHash<QString, QIcon> icons;
    auto it = icons.constFind(file);
    if (it == icons.constEnd()) {
        loadProgramResources();
        it = icons.insert(file, QIcon(QStringLiteral(":/mivro/icons/%1.svg").arg(file)));
    }
    return *it;
}

// A command's picture, looked up when it is first shown and kept for the
// process: the theme is asked once per command, and not at all for the
// commands of a page or a menu not opened. Asking it costs as much as the
// whole rest of a tool button.
class CommandIconEngine : public QIconEngine
{
public:
    CommandIconEngine(QString themeName, QString file)
        : m_themeName(std::move(themeName))
        , m_file(std::move(file))
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        resolved().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return resolved().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return resolved().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return resolved().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return resolved().availableSizes(mode, state);
    }
    QString iconName() override { return m_themeName; }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("MivroCommandIcon"); }
    QIconEngine* clone() const override { return new CommandIconEngine(m_themeName, m_file); }

private:
    const QIcon& resolved()
    {
        if (m_resolved.isNull()) {
            static QHash<QString, QIcon> known;
            const QString key = m_themeName + QLatin1Char('\n') + m_file;
            auto it = known.find(key);
            if (it == known.end()) {
                const QIcon own = ownIcon(m_file);
                const bool themed = !m_themeName.isEmpty() && iconThemeMayHold(m_themeName);
                it = known.insert(key, themed ? QIcon::fromTheme(m_themeName, own) : own);
            }
            m_resolved = *it;
        }
        return m_resolved;
    }

    QString m_themeName;
    QString m_file;
    QIcon m_resolved;
};

} // namespace

QIcon programIcon(const char* file)
{
    return ownIcon(QString::fromUtf8(file));
}

QIcon commandIcon(const char* themeName, const char* file)
{
    return QIcon(
        new CommandIconEngine(themeName ? QString::fromUtf8(themeName) : QString(), QString::fromUtf8(file)));
}
