#include "platform/cups/systemprinter.h"

#include <QPrinterInfo>

SystemPrinter::SystemPrinter()
    : m_canvas(std::make_shared<Canvas>(PdfPrinter::Resolution, PdfPrinter::Resolution))
{
    m_pdf.setCanvas(m_canvas);
    refreshPrinters();
}

SystemPrinter::~SystemPrinter() = default;

void SystemPrinter::refreshPrinters()
{
    if (printing())
        return;
    const QString currentName = m_names.value(m_index);
    m_names = QPrinterInfo::availablePrinterNames();
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    const qsizetype defaultQueue = defaultName.isEmpty() ? -1 : m_names.indexOf(defaultName);
    m_names.append(PdfPrinter::printerName());
    m_defaultIndex = defaultQueue >= 0 ? int(defaultQueue) : pdfPrinterIndex();

    const qsizetype kept = currentName.isEmpty() ? -1 : m_names.indexOf(currentName);
    if (kept >= 0 && (kept == pdfPrinterIndex() || (m_cups && m_cups->queueName() == currentName))) {
        m_index = int(kept);
        return;
    }
    m_cups.reset();
    m_index = -1;
    select(m_defaultIndex);
}

void SystemPrinter::setPrinterIndex(int index)
{
    if (printing())
        return;
    if (index < 0 || index >= m_names.size())
        index = m_defaultIndex;
    if (index != m_index)
        select(index);
}

void SystemPrinter::select(int index)
{
    m_index = index;
    if (index == pdfPrinterIndex()) {
        m_cups.reset();
        m_pdf.resetPaper();
        m_pdf.setCanvas(m_canvas);
        return;
    }
    m_cups = std::make_unique<CupsPrinter>(m_names.at(index));
    m_cups->setCanvas(m_canvas);
}

PaintedPrinter& SystemPrinter::current()
{
    if (m_cups && m_index != pdfPrinterIndex())
        return *m_cups;
    return m_pdf;
}

const PaintedPrinter& SystemPrinter::current() const
{
    if (m_cups && m_index != pdfPrinterIndex())
        return *m_cups;
    return m_pdf;
}
