/*
 * Parses, clamps and writes the values behind number boxes and scroll bars; a box's text is parsed
 * again at each read.
 */
#include "model/controls.h"

#include <algorithm>

int SpinEdit::clamp(int v) const
{
    if (!hasRange())
        return v;
    if (v < minValue)
        return minValue;
    if (v > maxValue)
        return maxValue;
    return v;
}

std::optional<int> SpinEdit::number() const
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

int SpinEdit::value() const
{
    const std::optional<int> v = number();
    if (!v)
        return minValue;
    return clamp(*v);
}

void SpinEdit::setValue(int v)
{
    text = QString::number(clamp(v));
}

void ScrollBar::setPosition(int p)
{
    // The inner max keeps the bounds in order for std::clamp when maxValue lies below minValue.
    position = std::clamp(p, minValue, std::max(minValue, maxValue));
}
