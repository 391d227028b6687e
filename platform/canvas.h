#pragma once

#include "platform/colorvalue.h"
#include "platform/fontstyle.h"
#include "platform/textadvances.h"

#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>
#include <memory>

class QBrush;
class QPainter;
class QPainterPath;
struct BoldOverhang;

// Pen and brush kinds of a drawing surface.
enum class PenKind
{
    Solid,
    Dash,
    Dot,
    DashDot,
    DashDotDot,
    None
};
enum class BrushKind
{
    Solid,
    BDiagonal,
    FDiagonal,
    Cross,
    DiagCross,
    Horizontal,
    Vertical,
    Hollow
};

// The font of a drawing surface. height < 0: the em height is -height pixels;
// height > 0: ascent + descent is height pixels.
struct CanvasFont
{
    QString name;
    FontStyles style;
    ColorValue color = 0;
    int height = -12;
};

// A drawing surface: the printer's (which also measures for the line fitting)
// or the preview's. It works in device pixels at its own resolution, keeps a
// current font, pen and brush, and draws through a QPainter when it has one.
// Without a painter it only measures. Faces whose name starts with "@" are
// measured and drawn as vertical writing.
class Canvas
{
public:
    Canvas(int dpiX, int dpiY);
    virtual ~Canvas();

    // The painter to draw on, or nullptr to measure only. Not owned.
    void setPainter(QPainter* painter);
    QPainter* painter() const { return m_painter; }
    void setResolution(int dpiX, int dpiY);
    int dpiX() const { return m_dpiX; }
    int dpiY() const { return m_dpiY; }

    // Font.
    const CanvasFont& font() const { return m_font; }
    void setFont(const CanvasFont& font);
    void setFontName(const QString& name);
    void setFontStyle(FontStyles style);
    void setFontColor(ColorValue color);
    void setFontHeight(int height);
    // Points: the em height becomes Round(points × dpiY / 72), halves away from zero.
    void setFontSize(int points);
    // The size in points that the current height stands for.
    int fontSize() const;

    // Width and ascent + descent of a text in the current font. The width is
    // the advance, or for a face drawn bold without a bold of its own, the
    // width of the box its emboldened glyphs are drawn in.
    virtual int textWidth(const QString& text);
    virtual int textHeight(const QString& text);
    // Plain horizontal texts are shaped once, whatever the sizes they are
    // measured at (see TextAdvances); off, each is measured by Qt's metrics
    // at every size, which gives the same widths at a higher cost.
    void setShapesOnce(bool once) { m_shapesOnce = once; }
    bool shapesOnce() const { return m_shapesOnce; }
    // Draws a text with a transparent background; (x, y) is the top-left of its
    // cell. A synthetic bold looks the same at every size (see PreparedGlyphRun).
    virtual void textOut(int x, int y, const QString& text);
    // Draws the text as textOut at every (x + i, y + j), 0 ≤ i < across and
    // 0 ≤ j < down. On printers and PDF a plain horizontal text becomes a few
    // glyph runs holding every copy, glyph by glyph, which cost about as much
    // as the glyphs they hold rather than a text output each.
    virtual void textOutCopies(int x, int y, const QString& text, int across, int down);
    // Set while one text is drawn over and over (outline lettering): on
    // printers and PDF its synthetic bold then stays Qt's text rather than
    // filled outlines, which would make every copy a full path and a job of
    // thousands of them too heavy for the printing system. Images are not
    // affected.
    void setRepeatedText(bool repeated) { m_repeatedText = repeated; }
    bool repeatedText() const { return m_repeatedText; }

    // Pen and brush.
    void setPen(PenKind kind, int width, ColorValue color);
    void setBrush(BrushKind kind, ColorValue color);
    PenKind penKind() const { return m_penKind; }
    int penWidth() const { return m_penWidth; }
    ColorValue penColor() const { return m_penColor; }
    BrushKind brushKind() const { return m_brushKind; }
    ColorValue brushColor() const { return m_brushColor; }
    // Dashes and gaps of the dashed and dotted pens are Qt's, this many times
    // as long: a printer draws them as long as a screen shows them.
    void setDashScale(double scale) { m_dashScale = scale; }
    double dashScale() const { return m_dashScale; }

    // Shapes covering l … r − 1 and t … b − 1, filled with the brush and
    // outlined with the pen, whose stroke is centred on the outermost pixels.
    // Wide solid pens have round caps and joins; hatches are in device pixels
    // and leave the spaces between their lines alone. A round rectangle's
    // corner ellipse is w × h; zero or negative gives square corners.
    virtual void rectangle(int l, int t, int r, int b);
    virtual void roundRect(int l, int t, int r, int b, int w, int h);
    virtual void ellipse(int l, int t, int r, int b);
    // Fills the rect's pixels with the brush, no outline.
    virtual void fillRect(const QRect& rect);

    // The em height of the current font in device pixels: -height for a
    // negative height; for a positive one the em at which ascent + descent
    // equals the height (so it depends on the face and may be fractional).
    double emPixels() const;

    // The QFont standing for the current font (the "@" removed from the face
    // name), unhinted so that sizes scale linearly. Its size is a pixel size,
    // the same on every paint device: Round(emPixels()), at least 1. Drawing
    // and measuring scale it by fontScale() to reach the exact em.
    QFont qfont() const;
    double fontScale() const;
    // Text keeps its proportions where the pixels are not square: its em is
    // a height in vertical pixels, and across it is measured and drawn in
    // horizontal ones, dpiX / dpiY of them to each vertical one.
    double acrossScale() const;

protected:
    // The brush as the painter takes it (hatches in device pixels).
    QBrush qbrush() const;
    // Fills the area with the brush, then strokes the outline with the pen.
    void paintShape(const QPainterPath& area, const QPainterPath& outline);

    QPainter* m_painter = nullptr;
    // Set through the setters only: what is derived from them is kept.
    int m_dpiX;
    int m_dpiY;
    CanvasFont m_font;
    bool m_repeatedText = false;
    PenKind m_penKind = PenKind::Solid;
    int m_penWidth = 1;
    ColorValue m_penColor = 0;
    BrushKind m_brushKind = BrushKind::Solid;
    ColorValue m_brushColor = 0x00FFFFFF;
    double m_dashScale = 1.0;

private:
    // The QFont, its metrics and the last text set for drawing, made again
    // only when the font or the resolution changes: outline lettering draws
    // one text hundreds of times.
    struct FontState;
    const FontState& fontState() const;
    void fontChanged();
    // What a synthetic bold adds to the text's advance, in the font's pixels.
    BoldOverhang boldOverhang(const QString& text) const;
    // Draws with the cell's top-left at the painter's origin, in its pen.
    void drawHorizontalText(QPainter& painter, const QString& text);
    // The font's texts measured without shaping, unless measured by Qt.
    TextAdvances::Face* advancesOf(FontState& state) const;
    // Whether drawHorizontalText leaves the text to Qt's own text drawing.
    bool drawsQtText(const QPainter& painter) const;
    // Copies of a canvas share it until their fonts change.
    mutable std::shared_ptr<FontState> m_fontState;
    // The fonts set before, by face, style and height.
    struct FontKey
    {
        QString name;
        int style = 0;
        int height = 0;
        bool operator==(const FontKey&) const = default;
        friend size_t qHash(const FontKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.name, key.style, key.height);
        }
    };
    mutable QHash<FontKey, std::shared_ptr<FontState>> m_knownFonts;
    mutable std::shared_ptr<FontState> m_recentFonts[2];
    bool m_shapesOnce = true;
};

// Colour value 0x00BBGGRR to QColor and back.
QColor toQColor(ColorValue value);
ColorValue fromQColor(const QColor& color);
