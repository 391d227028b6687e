#pragma once

#include <QGlyphRun>
#include <QPainterPath>
#include <QPointF>
#include <optional>

class QPainter;

// A glyph run kept to be drawn many times, in the painter's pen colour.
//
// Qt's raster engine (images and windows) gives a face that has no bold of
// its own a synthetic bold only below a pixel size; above it, glyphs are filled
// from their plain outlines. PDF output (the printers) only draws the plain
// glyphs a second time a hair to the side, which thickens the upright strokes
// a little and the level ones not at all. So on every target such a run is
// drawn here as the smaller sizes look on screen: its outlines emboldened the
// way FreeType does it (em / 24 wider and higher, growing right and up),
// slanted as Qt slants them, the advances unchanged; the preview and the
// paper then show the same bold. Every other run Qt draws as it is.
class PreparedGlyphRun
{
public:
    explicit PreparedGlyphRun(const QGlyphRun& run);

    const QGlyphRun& run() const { return m_run; }

    // Whether draw() fills the emboldened outline on this painter. With
    // onVector false, only images get it; other targets get Qt's own bold.
    bool drawsBoldOutline(const QPainter& painter, bool onVector = true) const;
    // Draws the run with its origin at pos.
    void draw(QPainter& painter, const QPointF& pos, bool boldOutlineOnVector = true) const;

private:
    struct BoldOutline
    {
        QPainterPath path;
    };
    const std::optional<BoldOutline>& boldOutline() const;

    QGlyphRun m_run;
    // Made on the first drawing: measuring alone never needs it.
    mutable std::optional<std::optional<BoldOutline>> m_boldOutline;
};
