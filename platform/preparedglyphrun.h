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
// from their plain outlines, whereas PDF output stays bold at every size. On
// a raster target such a run is drawn here as the smaller sizes look: its
// outlines emboldened the way FreeType does it (em / 24 wider and higher,
// growing right and up), slanted as Qt slants them, the advances unchanged.
// Every other run, and every run on other targets, Qt draws as it is.
class PreparedGlyphRun
{
public:
    explicit PreparedGlyphRun(const QGlyphRun& run);

    const QGlyphRun& run() const { return m_run; }

    // Whether draw() fills the emboldened outline on this painter.
    bool drawsBoldOutline(const QPainter& painter) const;
    // Draws the run with its origin at pos.
    void draw(QPainter& painter, const QPointF& pos) const;

private:
    struct BoldOutline
    {
        QPainterPath path;
    };
    const std::optional<BoldOutline>& boldOutline() const;

    QGlyphRun m_run;
    // Made on the first raster drawing: measuring alone never needs it.
    mutable std::optional<std::optional<BoldOutline>> m_boldOutline;
};
