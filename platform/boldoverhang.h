#pragma once

#include <QList>
#include <optional>

class QFont;
class QGlyphRun;
class QString;
class QTransform;

// A face without a bold of its own, drawn bold, has its glyphs emboldened: each
// one about a 24th of its em wider and higher, growing right and up, while the
// advances stay as they are (see PreparedGlyphRun). A line so drawn reaches
// past its advance box. The canvas measures and places such a line by a box
// widened by what the ink grew at either end, so that the ink of a bold line
// stands where that of a regular line would: it fits and aligns the same way.
constexpr double syntheticBoldStrength = 1.0 / 24.0;

// How far the ink of the drawn line reaches beyond where the regular glyphs'
// ink would, in the font's pixels.
struct BoldOverhang
{
    double left = 0; // towards the start of the line
    double right = 0; // towards its end
};

// The emboldening strength of the run's glyphs in the run's pixels: 0 unless
// its face is drawn bold without being bold itself, or when nothing of it is
// inked.
double syntheticBoldGrowth(const QGlyphRun& run);

// The ink across a line, regular and as drawn, gathered run by run.
class InkSpan
{
public:
    // A run whose coordinates `toLine` takes to the line's.
    void add(const QGlyphRun& run, const QTransform& toLine);
    BoldOverhang overhang() const;

private:
    void include(double regularLeft, double regularRight, double drawnLeft, double drawnRight);

    std::optional<double> m_regularLeft;
    std::optional<double> m_regularRight;
    std::optional<double> m_drawnLeft;
    std::optional<double> m_drawnRight;
};

// The overhang of a horizontal line, laid out by Qt in this font.
BoldOverhang horizontalBoldOverhang(const QFont& font, const QString& text);
