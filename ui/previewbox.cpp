#include "ui/previewbox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

PreviewBox::PreviewBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewBox::setImage(const QImage* image)
{
    m_image = image;
    update();
}

QSize PreviewBox::sizeHint() const
{
    return {380, 380};
}

void PreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_image || m_image->isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    if (!qFuzzyCompare(m_image->devicePixelRatio(), devicePixelRatioF()))
        Q_EMIT imageOutdated();
    // The image carries its own device pixel ratio; drawn into the box's
    // logical rectangle it maps one image pixel to one screen pixel.
    painter.drawImage(QRectF(rect()), *m_image);
}

void PreviewBox::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void PreviewBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
}
