#include "platform/canvas.h"

#include "platform/verticaltext.h"

#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <cmath>

QColor toQColor(ColorValue value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

ColorValue fromQColor(const QColor& color)
{
    return ColorValue(color.red()) | (ColorValue(color.green()) << 8) | (ColorValue(color.blue()) << 16);
}

Canvas::Canvas(int dpiX, int dpiY)
    : m_dpiX(dpiX)
    , m_dpiY(dpiY)
{ }

Canvas::~Canvas() = default;

void Canvas::setPainter(QPainter* painter)
{
    m_painter = painter;
}

void Canvas::setResolution(int dpiX, int dpiY)
{
    m_dpiX = dpiX;
    m_dpiY = dpiY;
}

void Canvas::setFont(const CanvasFont& font)
{
    m_font = font;
}

void Canvas::setFontName(const QString& name)
{
    m_font.name = name;
}

void Canvas::setFontStyle(FontStyles style)
{
    m_font.style = style;
}

void Canvas::setFontColor(ColorValue color)
{
    m_font.color = color;
}

void Canvas::setFontHeight(int height)
{
    m_font.height = height;
}

void Canvas::setFontSize(int points)
{
    // MulDiv rounding: halves away from zero.
    const double em = std::round(double(points) * m_dpiY / 72.0);
    m_font.height = -int(em);
}

int Canvas::fontSize() const
{
    if (m_dpiY < 1)
        return 0;
    return int(std::round(emPixels() * 72.0 / m_dpiY));
}

namespace {

QFont unsizedFont(const CanvasFont& font)
{
    QFont f;
    QString family = font.name;
    if (family.startsWith(QLatin1Char('@')))
        family.remove(0, 1);
    f.setFamily(family);
    f.setBold(font.style.testFlag(FontStyle::Bold));
    f.setItalic(font.style.testFlag(FontStyle::Italic));
    f.setUnderline(font.style.testFlag(FontStyle::Underline));
    f.setStrikeOut(font.style.testFlag(FontStyle::StrikeOut));
    // Unhinted outlines: advances and extents are then linear in the size.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    // Text widths are sums of advances, as the printer driver reports them.
    f.setKerning(false);
    return f;
}

// (ascent + descent) / em of a face, measured once per face and style at a
// size large enough for the fixed-point metrics to be exact to 1e-5.
double cellToEmRatio(const CanvasFont& font)
{
    static QHash<QString, double> cache;
    QFont f = unsizedFont(font);
    const QString key
        = f.family() + QLatin1Char('\n') + QString::number(f.bold()) + QString::number(f.italic());
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    constexpr int referencePixels = 2048;
    f.setPixelSize(referencePixels);
    const QFontMetricsF fm(f);
    double ratio = (fm.ascent() + fm.descent()) / referencePixels;
    if (!(ratio > 0))
        ratio = 1.0;
    cache.insert(key, ratio);
    return ratio;
}

} // namespace

double Canvas::emPixels() const
{
    if (m_font.height <= 0)
        return -m_font.height;
    return m_font.height / cellToEmRatio(m_font);
}

QFont Canvas::qfont() const
{
    QFont f = unsizedFont(m_font);
    f.setPixelSize(std::max(1, int(std::lround(emPixels()))));
    return f;
}

double Canvas::fontScale() const
{
    const double em = emPixels();
    return em / std::max(1L, std::lround(em));
}

int Canvas::textWidth(const QString& text)
{
    const double advance = isVerticalFace(m_font.name) ? verticalTextWidth(qfont(), text)
                                                       : QFontMetricsF(qfont()).horizontalAdvance(text);
    return int(std::lround(advance * fontScale()));
}

int Canvas::textHeight(const QString& /*text*/)
{
    const QFontMetricsF fm(qfont());
    return int(std::lround((fm.ascent() + fm.descent()) * fontScale()));
}

void Canvas::textOut(int x, int y, const QString& text)
{
    if (!m_painter || emPixels() <= 0)
        return;
    const QFont f = qfont();
    const double scale = fontScale();
    m_painter->save();
    m_painter->translate(x, y);
    if (scale != 1.0)
        m_painter->scale(scale, scale);
    if (isVerticalFace(m_font.name)) {
        drawVerticalText(*m_painter, QPointF(0, 0), f, toQColor(m_font.color), text);
        m_painter->restore();
        return;
    }
    m_painter->setFont(f);
    m_painter->setPen(toQColor(m_font.color));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawText(QPointF(0, QFontMetricsF(f).ascent()), text);
    m_painter->restore();
}
