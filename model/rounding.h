#pragma once

#include <QtGlobal>
#include <cmath>
#include <limits>

// The roundings the layout is defined with. All work on the exact value of
// their argument, whatever the floating-point rounding mode. Results beyond
// the integer type saturate and NaN gives 0, so that a nonsensical figure
// can never turn into undefined behaviour.
namespace rounding_detail {
template <typename Int> Int saturate(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (v <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(v);
}

inline double halfEven(double v)
{
    const double f = std::floor(v);
    const double diff = v - f; // exact for every finite double
    if (diff > 0.5)
        return f + 1.0;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}
} // namespace rounding_detail

// Round: to the nearest integer, halves to the even neighbour.
inline int roundHalfEven(double v)
{
    return rounding_detail::saturate<int>(rounding_detail::halfEven(v));
}
inline qint64 roundHalfEven64(double v)
{
    return rounding_detail::saturate<qint64>(rounding_detail::halfEven(v));
}

// To the nearest integer, halves away from zero (the printer's MulDiv).
inline int roundHalfAway(double v)
{
    return rounding_detail::saturate<int>(std::round(v));
}

// Trunc: the fraction dropped, toward zero.
inline int truncToInt(double v)
{
    return rounding_detail::saturate<int>(std::trunc(v));
}
inline qint64 truncToInt64(double v)
{
    return rounding_detail::saturate<qint64>(std::trunc(v));
}
