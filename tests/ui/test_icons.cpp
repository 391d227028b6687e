/*
 * Compares the icons built by programIcon with icons that Qt loads from the same SVG resources,
 * pixel for pixel. The resource directory supplies the names, and each picture is checked both as
 * a pixmap and as drawn straight through a painter. A name with no picture behind it must give a
 * null icon.
 */
#include "ui/icons.h"
#include "ui/resources.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QStringList ownPictures()
{
    // Runs before the listing below, which reads the pictures from the resource path.
    loadProgramResources();
    QStringList names;
    // Dropping four characters removes ".svg", which leaves the bare name that programIcon takes.
    for (const QString& file : QDir(QStringLiteral(":/mivro/icons")).entryList({QStringLiteral("*.svg")}))
        names.append(file.chopped(4));
    return names;
}

QImage painted(const QIcon& icon, const QRect& rect, qreal ratio, QIcon::Mode mode)
{
    // At ratio 1.25 the buffer is 80x80 device pixels but still 64x64 in logical units, so one
    // rect serves every ratio.
    QImage image(QSize(64, 64) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect, Qt::AlignCenter, mode);
    painter.end();
    return image;
}

} // namespace

// The program's pictures look as Qt's own SVG engine draws them, at every
// size, mode and device pixel ratio.
TEST(Icons, OwnPicturesLookAsQtsSvgEngineDrawsThem)
{
    const QStringList names = ownPictures();
    // With an empty listing the loops below would compare nothing and pass.
    ASSERT_GT(names.size(), 10);
    const QList<QSize> sizes{{16, 16}, {20, 20},   {24, 24}, {32, 32}, {47, 47},
                             {64, 64}, {128, 128}, {24, 16}, {13, 40}};
    const QList<QIcon::Mode> modes{QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (const QString& name : names) {
        const QIcon own = programIcon(name.toUtf8().constData());
        const QIcon qts(QStringLiteral(":/mivro/icons/%1.svg").arg(name));
        ASSERT_FALSE(own.isNull()) << qPrintable(name);
        for (const QIcon::Mode mode : modes) {
            for (const qreal ratio : {1.0, 1.25, 2.0}) {
                for (const QSize& size : sizes) {
                    EXPECT_EQ(own.actualSize(size, mode), qts.actualSize(size, mode)) << qPrintable(name);
                    const QPixmap a = own.pixmap(size, ratio, mode);
                    const QPixmap b = qts.pixmap(size, ratio, mode);
                    EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio()) << qPrintable(name);
                    EXPECT_EQ(a.toImage(), b.toImage())
                        << qPrintable(name) << " " << size.width() << "x" << size.height() << " at " << ratio
                        << ", mode " << int(mode);
                }
                // Off the origin and not square, so a difference in placing or centring shows up
                // here.
                const QRect rect(3, 5, 49, 30);
                EXPECT_EQ(painted(own, rect, ratio, mode), painted(qts, rect, ratio, mode))
                    << qPrintable(name);
            }
        }
    }
}

TEST(Icons, AMissingPictureIsNull)
{
    EXPECT_TRUE(programIcon("no-such-picture").isNull());
    EXPECT_TRUE(programIcon("no-such-picture").pixmap(16).isNull());
}
