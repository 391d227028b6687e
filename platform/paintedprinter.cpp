/*
 * Runs the painting of a print job: a PDF writer and a painter on it are set up together, and the
 * shared canvas draws through that painter until the job ends. A job goes from startPdf through
 * any newPage calls to finishPdf, and the painter's existence is what marks it as running. The
 * canvas must be detached before the painter goes, since it holds only a plain pointer.
 */
#include "platform/paintedprinter.h"

#include "platform/fontlist.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

PaintedPrinter::PaintedPrinter()
    : m_canvas(std::make_shared<Canvas>(600, 600))
{ }

PaintedPrinter::~PaintedPrinter()
{
    if (m_painter) {
        m_canvas->setPainter(nullptr);
        m_painter->end();
    }
}

QStringList PaintedPrinter::fonts() const
{
    return printerFontList();
}

void PaintedPrinter::setCanvas(std::shared_ptr<Canvas> canvas)
{
    if (canvas && canvas != m_canvas) {
        // The old surface may live on with other owners, so it must let go of this printer's
        // painter.
        m_canvas->setPainter(nullptr);
        m_canvas = std::move(canvas);
        m_canvas->setPainter(m_painter.get());
    }
    updateCanvasResolution();
}

void PaintedPrinter::updateCanvasResolution()
{
    m_canvas->setResolution(resolutionX(), resolutionY());
}

bool PaintedPrinter::startPdf(QIODevice* output, const QPageLayout& layout, const QString& title,
                              QPoint origin)
{
    auto writer = std::make_unique<QPdfWriter>(output);
    writer->setResolution(resolutionY());
    writer->setPageLayout(layout);
    writer->setTitle(title);
    writer->setCreator(QStringLiteral(MIVRO_VERSION_TEXT));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(writer.get()))
        return false;
    m_writer = std::move(writer);
    m_painter = std::move(painter);
    m_origin = origin;
    // At 300 dpi across and 600 down this is 2.0, so 300 canvas pixels still span one inch.
    m_scaleX = resolutionX() > 0 ? double(resolutionY()) / resolutionX() : 1.0;
    applyOrigin();
    m_canvas->setPainter(m_painter.get());
    return true;
}

void PaintedPrinter::applyOrigin()
{
    m_painter->resetTransform();
    if (m_scaleX != 1.0)
        m_painter->scale(m_scaleX, 1.0);
    m_painter->translate(m_origin);
}

bool PaintedPrinter::newPage()
{
    if (!m_painter)
        return fail(QStringLiteral("印刷中ではありません。"));
    if (!m_writer->newPage())
        return fail(QStringLiteral("新しいページを始められません。"));
    applyOrigin();
    return true;
}

bool PaintedPrinter::finishPdf()
{
    if (!m_painter)
        return false;
    m_canvas->setPainter(nullptr);
    const bool ok = m_painter->end();
    // The painter goes before the writer it paints on.
    m_painter.reset();
    m_writer.reset();
    return ok;
}

bool PaintedPrinter::fail(const QString& error)
{
    m_lastError = error;
    return false;
}
