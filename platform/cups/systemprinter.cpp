/*
 * Keeps the queue names with the PDF printer appended, and forwards calls to the printer that
 * m_index selects. takeDestinations() rebuilds the list and finds the current printer again by
 * name, as indexes may shift; select() changes the printer object behind the index. Both kinds of
 * printer are given m_canvas. The list and the choice stay fixed while a job is printing.
 */
#include "platform/cups/systemprinter.h"

#include <QPrinter>
#include <QPrinterInfo>

SystemPrinter::SystemPrinter(Queues queues)
    : SystemPrinter(queues, queues == Queues::Read ? readCupsDestinations() : CupsDestinations())
{ }

SystemPrinter::SystemPrinter(CupsDestinations destinations)
    : SystemPrinter(Queues::Read, destinations)
{ }

SystemPrinter::SystemPrinter(Queues queues, const CupsDestinations& destinations)
    : m_queues(queues)
    , m_canvas(std::make_shared<Canvas>(PdfPrinter::Resolution, PdfPrinter::Resolution))
{
    m_pdf.setCanvas(m_canvas);
    // m_names is still empty here, so there is no current name to keep and the default printer
    // gets selected.
    takeDestinations(destinations);
}

SystemPrinter::~SystemPrinter() = default;

void SystemPrinter::refreshPrinters()
{
    if (printing())
        return;
    takeDestinations(m_queues == Queues::Read ? readCupsDestinations() : CupsDestinations());
}

void SystemPrinter::takeDestinations(const CupsDestinations& destinations)
{
    const QString currentName = m_names.value(m_index);
    if (m_queues == Queues::Read) {
        m_systemAnswered = destinations.answered;
        m_systemHung = destinations.hung;
    }
    m_names = destinations.names;
    const QString& defaultName = destinations.defaultName;
    // The search comes before the PDF name is appended, so the default is matched against queues
    // alone. With queues A and B and default B the index is 1; with no default it is 2, the PDF
    // entry.
    const qsizetype defaultQueue = defaultName.isEmpty() ? -1 : m_names.indexOf(defaultName);
    m_names.append(PdfPrinter::printerName());
    m_defaultIndex = defaultQueue >= 0 ? int(defaultQueue) : pdfPrinterIndex();

    const qsizetype kept = currentName.isEmpty() ? -1 : m_names.indexOf(currentName);
    // A queue is kept only while m_cups stands for it; the object and its paper settings then
    // survive, and just m_index moves, say from 0 to 1 when a queue was added in front.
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
    const bool listed = index >= 0 && index < m_names.size();
    // -1 asks for the default; any other index off the list named a printer
    // that is gone.
    m_choiceRefused = !listed && index != -1;
    if (!listed)
        index = m_defaultIndex;
    // Choosing the current printer again must not reach select(), which would reset its paper and
    // orientation.
    if (index != m_index)
        select(index);
}

void SystemPrinter::select(int index)
{
    m_index = index;
    if (index == pdfPrinterIndex()) {
        m_cups.reset();
        // m_pdf outlives every change of printer, so its paper is reset by hand; a queue gets a
        // new object instead.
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

std::unique_ptr<QPrinter> SystemPrinter::setupPrinter()
{
    if (CupsPrinter* queue = cupsPrinter()) {
        auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(queue->queueName()));
        printer->setPageLayout(queue->qprinter().pageLayout());
        return printer;
    }
    auto printer = std::make_unique<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(m_pdf.pageSize());
    printer->setPageOrientation(m_pdf.orientation());
    return printer;
}

void SystemPrinter::applySetup(const QPrinter& chosen)
{
    const bool toFile = chosen.outputFormat() == QPrinter::PdfFormat || chosen.printerName().isEmpty();
    qsizetype index = toFile ? pdfPrinterIndex() : m_names.indexOf(chosen.printerName());
    if (index < 0) {
        // A queue added after the list was read, offered by the dialog.
        refreshPrinters();
        index = m_names.indexOf(chosen.printerName());
    }
    // A name still not found gives -1, which selects the default. The paper follows after this
    // call because select() starts the printer from its own defaults.
    setPrinterIndex(int(index));
    const QPageLayout layout = chosen.pageLayout();
    if (CupsPrinter* queue = cupsPrinter()) {
        queue->setPageSize(layout.pageSize());
        queue->setOrientation(layout.orientation());
    } else {
        m_pdf.setPageSize(layout.pageSize());
        m_pdf.setOrientation(layout.orientation());
    }
}

QPageSize SystemPrinter::pageSizeOfPaper() const
{
    // cupsPrinter() is not const, so its test is repeated here.
    return m_index == pdfPrinterIndex() || !m_cups ? m_pdf.pageSize() : m_cups->pageSize();
}

void SystemPrinter::setPageSizeOfPaper(const QPageSize& size)
{
    if (CupsPrinter* queue = cupsPrinter())
        queue->setPageSize(size);
    else
        m_pdf.setPageSize(size);
}
