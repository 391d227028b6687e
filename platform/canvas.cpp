#include "platform/canvas.h"

#include "platform/verticaltext.h"

#include <QColor>
#include <QFontMetricsF>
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
    const double em = m_font.height < 0 ? -m_font.height : m_font.height;
    return int(std::round(em * 72.0 / m_dpiY));
}

QFont Canvas::qfont() const
{
    QFont f;
    QString family = m_font.name;
    if (family.startsWith(QLatin1Char('@')))
        family.remove(0, 1);
    f.setFamily(family);
    f.setBold(m_font.style.testFlag(FontStyle::Bold));
    f.setItalic(m_font.style.testFlag(FontStyle::Italic));
    f.setUnderline(m_font.style.testFlag(FontStyle::Underline));
    f.setStrikeOut(m_font.style.testFlag(FontStyle::StrikeOut));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPixelSize(std::max(1, m_font.height < 0 ? -m_font.height : m_font.height));
    return f;
}

int Canvas::textWidth(const QString& text)
{
    if (isVerticalFace(m_font.name))
        return int(std::round(verticalTextWidth(qfont(), text)));
    return int(std::round(QFontMetricsF(qfont()).horizontalAdvance(text)));
}

int Canvas::textHeight(const QString& /*text*/)
{
    const QFontMetricsF fm(qfont());
    return int(std::round(fm.ascent() + fm.descent()));
}

void Canvas::textOut(int x, int y, const QString& text)
{
    if (!m_painter)
        return;
    const QFont f = qfont();
    if (isVerticalFace(m_font.name)) {
        drawVerticalText(*m_painter, QPointF(x, y), f, toQColor(m_font.color), text);
        return;
    }
    m_painter->setFont(f);
    m_painter->setPen(toQColor(m_font.color));
    m_painter->drawText(QPointF(x, y + QFontMetricsF(f).ascent()), text);
}
