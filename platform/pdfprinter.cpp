/*
 * Prints jobs to a PDF file through the base class's painter, with the page kept as a size, an
 * orientation and the paper code last set. beginDoc opens the output file and starts the painter
 * on it, endDoc finishes the PDF and then commits the file, and abort or a failure discards it.
 * The file must outlive the painter and writer, so they are ended first.
 */
#include "platform/pdfprinter.h"

#include "platform/papersizes.h"
#include "platform/savefile.h"

#include <QDir>

QString PdfPrinter::printerName()
{
    return QStringLiteral("Mivro PDF");
}

PdfPrinter::PdfPrinter()
    : m_pageSize(QPageSize::A4)
{
    // The resolutions are virtual and answer for this class only once its own constructor runs, so
    // the base constructor could not set them.
    updateCanvasResolution();
}

PdfPrinter::~PdfPrinter()
{
    // This class's file is destroyed before the base destructor runs, which would otherwise end
    // the painter on a file already gone.
    if (printing())
        abort();
}

void PdfPrinter::resetPaper()
{
    m_pageSize = QPageSize(QPageSize::A4);
    m_orientation = QPageLayout::Portrait;
    m_paperCode = 0;
}

QPageLayout PdfPrinter::layout() const
{
    return QPageLayout(m_pageSize, m_orientation, QMarginsF(), QPageLayout::Point);
}

std::optional<int> PdfPrinter::deviceCaps(DeviceCap cap) const
{
    switch (cap) {
    case DeviceCap::LogPixelsX:
    case DeviceCap::LogPixelsY:
        return Resolution;
    case DeviceCap::PhysicalOffsetX:
    case DeviceCap::PhysicalOffsetY:
        return 0;
    case DeviceCap::PhysicalWidth:
        return pageWidth();
    case DeviceCap::PhysicalHeight:
        return pageHeight();
    }
    return std::nullopt;
}

int PdfPrinter::pageWidth() const
{
    // A4 portrait is 595 points wide, which gives 595 × 600 / 72, about 4958 pixels.
    return layout().fullRectPixels(Resolution).width();
}

int PdfPrinter::pageHeight() const
{
    return layout().fullRectPixels(Resolution).height();
}

int PdfPrinter::paperSize() const
{
    return reportedPaperCode(m_paperCode, m_pageSize);
}

bool PdfPrinter::setPaperSize(int code)
{
    const auto size = pageSizeForPaperCode(code);
    if (!size)
        return false;
    m_pageSize = *size;
    m_paperCode = code;
    return true;
}

void PdfPrinter::setPageSize(const QPageSize& size)
{
    if (!size.isValid())
        return;
    m_pageSize = size;
    // Forgets the earlier code, so paperSize() derives one from the new size.
    m_paperCode = 0;
}

bool PdfPrinter::beginDoc(const QString& title)
{
    if (printing())
        return fail(QStringLiteral("印刷中です。"));
    if (m_fileName.isEmpty())
        return fail(QStringLiteral("PDF ファイルの名前が指定されていません。"));
    clearError();
    m_file = std::make_unique<SaveFile>(m_fileName);
    if (!m_file->open(QIODevice::WriteOnly)) {
        // The reason is copied out before the file object that holds it is destroyed.
        const QString reason = m_file->errorString();
        m_file.reset();
        return fail(QStringLiteral("PDF ファイル「%1」に書き込めません（%2）。")
                        .arg(QDir::toNativeSeparators(m_fileName), reason));
    }
    if (!startPdf(m_file.get(), layout(), title, QPoint(0, 0))) {
        discardOutput();
        return fail(
            QStringLiteral("PDF ファイル「%1」を始められません。").arg(QDir::toNativeSeparators(m_fileName)));
    }
    return true;
}

bool PdfPrinter::endDoc()
{
    if (!printing())
        return fail(QStringLiteral("印刷中ではありません。"));
    const bool painted = finishPdf();
    if (!painted) {
        discardOutput();
        return fail(QStringLiteral("PDF ファイル「%1」を書き終えられません。")
                        .arg(QDir::toNativeSeparators(m_fileName)));
    }
    // Committed only after the writer has put out the end of the PDF.
    const bool committed = m_file->commit();
    const QString reason = m_file->errorString();
    m_file.reset();
    if (!committed)
        return fail(QStringLiteral("PDF ファイル「%1」に書き込めません（%2）。")
                        .arg(QDir::toNativeSeparators(m_fileName), reason));
    return true;
}

void PdfPrinter::abort()
{
    if (!printing())
        return;
    finishPdf();
    discardOutput();
}

void PdfPrinter::discardOutput()
{
    if (m_file) {
        m_file->discard();
        m_file.reset();
    }
}
