#include "ui/icons.h"

#include "ui/resources.h"
#include "ui/themeicons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>

namespace {

// The program's own picture drawn from its SVG file as Qt's SVG icon engine
// draws one (the whole picture fitted into the size asked for, its
// proportions kept; the modes other than the normal one made by the style
// from the normal picture), with the file parsed once and each size drawn
// once: Qt's engine parses the file again for every pixmap it draws and
// draws a pixmap to answer every question about a size.
class OwnPictureEngine : public QIconEngine
{
public:
    explicit OwnPictureEngine(std::shared_ptr<QSvgRenderer> renderer)
        : m_renderer(std::move(renderer))
    { }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (!m_renderer->isValid())
            return {};
        QSize fitted = m_renderer->defaultSize();
        if (!fitted.isNull())
            fitted.scale(size, Qt::KeepAspectRatio);
        return fitted.isEmpty() ? QSize() : fitted;
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize fitted = actualSize(size, mode, state);
        if (fitted.isEmpty())
            return {};
        const qint64 key = (qint64(size.width()) << 24) | (qint64(size.height()) << 4) | mode;
        if (const auto it = m_pixmaps.constFind(key); it != m_pixmaps.constEnd())
            return *it;
        QPixmap pm;
        if (mode == QIcon::Normal) {
            QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
            image.fill(0x00000000);
            QPainter painter(&image);
            m_renderer->render(&painter);
            painter.end();
            pm = QPixmap::fromImage(image);
        } else {
            pm = pixmap(size, QIcon::Normal, state);
            if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
                QStyleOption option(0);
                option.palette = QGuiApplication::palette();
                const QPixmap generated = app->style()->generatedIconPixmap(mode, pm, &option);
                if (!generated.isNull())
                    pm = generated;
            }
        }
        m_pixmaps.insert(key, pm);
        return pm;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        QSize size = rect.size();
        if (painter->device())
            size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }
    bool isNull() override { return !m_renderer->isValid(); }
    QString key() const override { return QStringLiteral("MivroOwnPicture"); }
    QIconEngine* clone() const override
    {
        auto* copy = new OwnPictureEngine(m_renderer);
        copy->m_pixmaps = m_pixmaps;
        return copy;
    }

private:
    std::shared_ptr<QSvgRenderer> m_renderer;
    QHash<qint64, QPixmap> m_pixmaps;
};

// One icon per picture for the process: its pixmaps, drawn once per size,
// serve every window and button that shows it (the program's picture alone
// is drawn at four sizes for each window's title bar).
QIcon ownIcon(const QString& file)
{
    static QHash<QString, QIcon> icons;
    auto it = icons.constFind(file);
    if (it == icons.constEnd()) {
        loadProgramResources();
        auto renderer = std::make_shared<QSvgRenderer>(QStringLiteral(":/mivro/icons/%1.svg").arg(file));
        it = icons.insert(file, QIcon(new OwnPictureEngine(std::move(renderer))));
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
