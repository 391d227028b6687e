#pragma once

#include "platform/canvas.h"
#include "platform/printer.h"

#include <QPoint>
#include <memory>

class QIODevice;
class QPageLayout;
class QPainter;
class QPdfWriter;

// What every real printer shares: the surface it measures and draws on, the
// font list, the last error, and the painting of a job. A job is painted into
// a PDF document (which a queue printer then spools), with the canvas origin
// at the first printable pixel.
class PaintedPrinter : public Printer
{
public:
    PaintedPrinter();
    ~PaintedPrinter() override;

    QStringList fonts() const override;
    bool newPage() override;
    bool printing() const override { return m_painter != nullptr; }
    QString lastError() const override { return m_lastError; }
    Canvas& canvas() override { return *m_canvas; }

    // Draws and measures on the given surface from now on (one shared by
    // several printers, or a recording one); it takes this printer's resolution.
    void setCanvas(std::shared_ptr<Canvas> canvas);
    std::shared_ptr<Canvas> sharedCanvas() const { return m_canvas; }

protected:
    // The resolution the surface measures and draws at.
    virtual int resolutionX() const = 0;
    virtual int resolutionY() const = 0;
    void updateCanvasResolution();

    // Starts painting a job into a PDF written to `output`: the whole sheet of
    // `layout` at resolutionY(), titled `title`. The canvas origin goes to
    // `origin` (canvas pixels from the sheet's corner); where the horizontal
    // resolution differs, horizontal figures are scaled to it.
    bool startPdf(QIODevice* output, const QPageLayout& layout, const QString& title, QPoint origin);
    // Ends the painter and finishes the PDF; false when that failed.
    bool finishPdf();
    // Records the error for lastError() and returns false.
    bool fail(const QString& error);
    void clearError() { m_lastError.clear(); }

private:
    void applyOrigin();

    std::shared_ptr<Canvas> m_canvas;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    QPoint m_origin;
    double m_scaleX = 1.0;
    QString m_lastError;
};
