/*
 * Fits an SVG's own size into a box and renders it there; a picture or box without area gives an
 * empty size and so a null image.
 */
#include "ui/drawnpictures.h"

#include <QPainter>
#include <QSvgRenderer>

QSize fittedPictureSize(const QSize& pictureSize, const QSize& box)
{
    QSize fitted = pictureSize;
    if (!fitted.isNull())
        fitted.scale(box, Qt::KeepAspectRatio);
    return fitted.isEmpty() ? QSize() : fitted;
}

QImage drawPicture(QSvgRenderer& renderer, const QSize& box)
{
    const QSize fitted = renderer.isValid() ? fittedPictureSize(renderer.defaultSize(), box) : QSize();
    if (fitted.isEmpty())
        return {};
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, and the renderer only paints over them.
    image.fill(0x00000000);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}
