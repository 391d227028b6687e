#pragma once

#include <QWidget>

class QImage;

// The preview box PaintBox1: shows the sheet as the preview renderer last drew
// it. The image is the renderer's; the box neither draws nor scales anything
// of its own beyond fitting the image into its rectangle, so an image made at
// the screen's device pixel ratio appears pixel for pixel.
class PreviewBox : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewBox(QWidget* parent);

    // The image to show; nullptr shows a blank sheet. Not owned.
    void setImage(const QImage* image);
    const QImage* image() const { return m_image; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();
    // The image was drawn for another pixel ratio than the box's screen has.
    void imageOutdated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage* m_image = nullptr;
    bool m_pressed = false;
};
