#include "ui/icons.h"

#include "ui/drawnpictures.h"
#include "ui/resources.h"
#include "ui/themeicons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>

namespace {

// The pictures drawn when the program was built, by name.
struct BuiltPictures
{
    QSize pictureSize;
    QHash<QSize, QImage> images; // by box
};

const QHash<QString, BuiltPictures>& builtPictures()
{
    static const QHash<QString, BuiltPictures> all = [] {
        QHash<QString, BuiltPictures> result;
        for (int i = 0; i < drawnPictureCount; ++i) {
            const DrawnPicture& d = drawnPictures[i];
            BuiltPictures& entry = result[QString::fromUtf8(d.name)];
            entry.pictureSize = QSize(d.pictureWidth, d.pictureHeight);
            const QSize box(d.boxWidth, d.boxHeight);
            const QSize fitted = fittedPictureSize(entry.pictureSize, box);
            // The table's own memory, not copied; read only.
            entry.images.insert(box,
                                QImage(reinterpret_cast<const uchar*>(d.pixels), fitted.width(),
                                       fitted.height(), fitted.width() * 4,
                                       QImage::Format_ARGB32_Premultiplied));
        }
        return result;
    }();
    return all;
}

// The program's own picture, drawn as Qt's SVG icon engine draws one (the
// whole picture fitted into the size asked for, its proportions kept; the
// modes other than the normal one made by the style from the normal
// picture). The sizes drawn when the program was built are taken as they
// are; any other is drawn from the SVG file, parsed once. Each size is drawn
// once: Qt's engine parses the file again for every pixmap it draws and
// draws a pixmap to answer every question about a size.
class OwnPictureEngine : public QIconEngine
{
public:
    explicit OwnPictureEngine(QString file)
        : m_file(std::move(file))
    {
        const auto it = builtPictures().constFind(m_file);
        if (it != builtPictures().constEnd())
            m_built = &*it;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (m_built)
            return fittedPictureSize(m_built->pictureSize, size);
        return renderer().isValid() ? fittedPictureSize(renderer().defaultSize(), size) : QSize();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (actualSize(size, mode, state).isEmpty())
            return {};
        const qint64 key = (qint64(size.width()) << 24) | (qint64(size.height()) << 4) | mode;
        if (const auto it = m_pixmaps.constFind(key); it != m_pixmaps.constEnd())
            return *it;
        QPixmap pm;
        if (mode == QIcon::Normal) {
            const QImage built = m_built ? m_built->images.value(size) : QImage();
            pm = QPixmap::fromImage(built.isNull() ? drawPicture(renderer(), size) : built);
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
    bool isNull() override { return !m_built && !renderer().isValid(); }
    QString key() const override { return QStringLiteral("MivroOwnPicture"); }
    QIconEngine* clone() const override
    {
        auto* copy = new OwnPictureEngine(m_file);
        copy->m_renderer = m_renderer;
        copy->m_pixmaps = m_pixmaps;
        return copy;
    }

private:
    QSvgRenderer& renderer()
    {
        if (!m_renderer) {
            loadProgramResources();
            m_renderer = std::make_shared<QSvgRenderer>(QStringLiteral(":/mivro/icons/%1.svg").arg(m_file));
        }
        return *m_renderer;
    }

    QString m_file;
    const BuiltPictures* m_built = nullptr;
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
    if (it == icons.constEnd())
        it = icons.insert(file, QIcon(new OwnPictureEngine(file)));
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
