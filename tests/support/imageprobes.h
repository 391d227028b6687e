#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>

// What tests look at in a drawn sheet: which pixels carry ink (anything not
// white; transparency is ignored) and where they are.
namespace imageprobes {

inline bool isWhite(QRgb pixel)
{
    return (pixel & 0x00FFFFFF) == 0x00FFFFFF;
}

// Pixels of `image` inside `rect` (the whole image when empty) for which `test` holds.
template <typename Test> int countPixels(const QImage& image, const QRect& rect, Test test)
{
    int n = 0;
    const QRect r = rect.isEmpty() ? image.rect() : rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

inline int inkedPixels(const QImage& image, const QRect& rect = QRect())
{
    return countPixels(image, rect, [](QRgb p) { return !isWhite(p); });
}

// The smallest rectangle holding every inked pixel; empty for a blank image.
inline QRect inkBounds(const QImage& image)
{
    const QImage argb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (!isWhite(line[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace imageprobes
