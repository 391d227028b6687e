#include "platform/cups/cupsprinter.h"

#include "platform/cups/cupsconnection.h"
#include "platform/cups/destinationname.h"
#include "platform/cups/spoolfile.h"
#include "platform/papersizes.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <cups/cups.h>

namespace {

constexpr int FallbackResolution = 600;

int pointsToPixels(double points, int dpi)
{
    return int(std::lround(points * dpi / 72.0));
}

// Why the scheduler refused the job, in words, with its own reason after them.
QString refusal(const QString& queue, ipp_status_t status, const QString& reason)
{
    QString what;
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        what = QStringLiteral("プリンタ「%1」は印刷を受け付けていません").arg(queue);
        break;
    case IPP_STATUS_ERROR_NOT_FOUND:
        what = QStringLiteral("プリンタ「%1」が見つかりません").arg(queue);
        break;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        what = QStringLiteral("印刷サービス（CUPS）が応答しないため、プリンタ「%1」に印刷できません")
                   .arg(queue);
        break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        what = QStringLiteral("プリンタ「%1」に印刷する権限がありません").arg(queue);
        break;
    default:
        what = QStringLiteral("プリンタ「%1」に印刷できません").arg(queue);
        break;
    }
    return reason.isEmpty() ? what + QStringLiteral("。") : what + QStringLiteral("（%1）。").arg(reason);
}

// What the scheduler says of the queue now: OK while it takes jobs,
// NOT_FOUND once it was deleted, NOT_ACCEPTING_JOBS while it rejects them,
// SERVICE_UNAVAILABLE when the scheduler does not answer. A failed job alone
// does not tell these apart: CUPS reports an internal error for each.
ipp_status_t queueStatus(const QByteArray& queue)
{
    CupsConnection cups;
    if (!cups.http())
        return IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    char uri[HTTP_MAX_URI];
    if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         queue.constData())
        != HTTP_URI_STATUS_OK)
        return IPP_STATUS_ERROR_INTERNAL;
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-is-accepting-jobs");
    ipp_t* response = cupsDoRequest(cups.http(), request, "/");
    if (!response)
        return IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    ipp_status_t status = ippGetStatusCode(response);
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        status
            = accepting && !ippGetBoolean(accepting, 0) ? IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS : IPP_STATUS_OK;
    }
    ippDelete(response);
    return status;
}

} // namespace

CupsPrinter::CupsPrinter(const QString& queue)
    : m_queue(queue)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    m_valid = !info.isNull();
    m_printer = m_valid ? std::make_unique<QPrinter>(info, QPrinter::HighResolution)
                        : std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (m_valid) {
        m_defaults = readQueueDefaults(queue);
        m_supportedSizes = info.supportedPageSizes();
        m_customSizes = info.supportsCustomPageSizes();
        const QPageSize paper = info.defaultPageSize();
        if (paper.isValid())
            m_printer->setPageSize(paper);
        m_printer->setPageOrientation(QPageLayout::Portrait);
    }
    m_defaultDuplex = int(m_printer->duplex());
    m_dpiX = m_defaults.dpiX > 0 ? m_defaults.dpiX : FallbackResolution;
    m_dpiY = m_defaults.dpiY > 0 ? m_defaults.dpiY : FallbackResolution;
    refresh();
}

CupsPrinter::~CupsPrinter()
{
    if (printing())
        abort();
}

void CupsPrinter::refresh()
{
    updateCanvasResolution();
    if (!m_valid)
        return;
    const QPageLayout layout = m_printer->pageLayout();
    m_physWidth = layout.fullRectPixels(m_dpiX).width();
    m_physHeight = layout.fullRectPixels(m_dpiY).height();

    // The unprintable margins belong to the sheet as it goes through the
    // printer, that is in portrait. A landscape page is that sheet turned a
    // quarter turn counter-clockwise: its top is the sheet's left edge, its
    // left the sheet's bottom edge.
    QPageLayout portrait = layout;
    portrait.setOrientation(QPageLayout::Portrait);
    portrait.setUnits(QPageLayout::Point);
    const QMarginsF m = portrait.minimumMargins();
    QMarginsF page = m;
    if (layout.orientation() == QPageLayout::Landscape)
        page = QMarginsF(m.bottom(), m.left(), m.top(), m.right());
    m_offsetX = pointsToPixels(page.left(), m_dpiX);
    m_offsetY = pointsToPixels(page.top(), m_dpiY);
    m_pageWidth = m_physWidth - m_offsetX - pointsToPixels(page.right(), m_dpiX);
    m_pageHeight = m_physHeight - m_offsetY - pointsToPixels(page.bottom(), m_dpiY);
}

std::optional<int> CupsPrinter::deviceCaps(DeviceCap cap) const
{
    if (!m_valid)
        return std::nullopt;
    switch (cap) {
    case DeviceCap::LogPixelsX:
        return m_dpiX;
    case DeviceCap::LogPixelsY:
        return m_dpiY;
    case DeviceCap::PhysicalOffsetX:
        return m_offsetX;
    case DeviceCap::PhysicalOffsetY:
        return m_offsetY;
    case DeviceCap::PhysicalWidth:
        return m_physWidth;
    case DeviceCap::PhysicalHeight:
        return m_physHeight;
    }
    return std::nullopt;
}

QPageLayout::Orientation CupsPrinter::orientation() const
{
    return m_printer->pageLayout().orientation();
}

void CupsPrinter::setOrientation(QPageLayout::Orientation orientation)
{
    if (orientation == this->orientation())
        return;
    m_printer->setPageOrientation(orientation);
    refresh();
}

QPageSize CupsPrinter::pageSize() const
{
    return m_printer->pageLayout().pageSize();
}

void CupsPrinter::setPageSize(const QPageSize& size)
{
    if (!m_valid || !size.isValid() || !m_printer->setPageSize(size))
        return;
    m_paperCode = 0;
    refresh();
}

int CupsPrinter::paperSize() const
{
    return reportedPaperCode(m_paperCode, pageSize());
}

bool CupsPrinter::setPaperSize(int code)
{
    const auto wanted = pageSizeForPaperCode(code);
    if (!m_valid || !wanted)
        return false;
    // The queue's own entry for the size, so that CUPS gets its media name.
    std::optional<QPageSize> size;
    for (const QPageSize& s : m_supportedSizes) {
        if (s.isEquivalentTo(*wanted)) {
            size = s;
            break;
        }
    }
    if (!size && m_customSizes)
        size = wanted;
    if (!size || !m_printer->setPageSize(*size))
        return false;
    m_paperCode = code;
    refresh();
    return true;
}

bool CupsPrinter::beginDoc(const QString& title)
{
    if (printing())
        return fail(QStringLiteral("印刷中です。"));
    if (!m_valid)
        return fail(QStringLiteral("プリンタ「%1」が見つかりません。").arg(m_queue));
    // The queue may have gone, or the scheduler stopped, since the window
    // started: say so now rather than after the whole sheet was painted.
    const ipp_status_t status = queueStatus(splitDestinationName(m_queue).queue);
    if (status != IPP_STATUS_OK)
        return fail(refusal(m_queue, status, QString()));
    clearError();
    m_printer->setDocName(title);
    m_title = title;
    m_spool = std::make_unique<SpoolFile>();
    if (!m_spool->open(QIODevice::WriteOnly)) {
        const QString reason = m_spool->errorString();
        m_spool.reset();
        return fail(QStringLiteral("印刷データを書き込めません（%1）。").arg(reason));
    }
    QPageLayout layout = m_printer->pageLayout();
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    if (!startPdf(m_spool.get(), layout, title, QPoint(m_offsetX, m_offsetY))) {
        m_spool.reset();
        return fail(QStringLiteral("プリンタ「%1」で印刷を始められません。").arg(m_queue));
    }
    return true;
}

bool CupsPrinter::endDoc()
{
    if (!printing())
        return fail(QStringLiteral("印刷中ではありません。"));
    const bool painted = finishPdf();
    std::unique_ptr<SpoolFile> spool = std::move(m_spool);
    // Only a whole job goes to the queue: a short one would print a sheet
    // cut off, or nothing, and look like success.
    if (!spool->finish())
        return fail(QStringLiteral("印刷データを書き込めません（%1）。").arg(spool->errorString()));
    if (!painted)
        return fail(QStringLiteral("印刷データを書き終えられません。"));
    CupsConnection cups;
    if (!cups.http())
        return fail(refusal(m_queue, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, QString()));

    const DestinationName destination = splitDestinationName(m_queue);
    const QByteArray& queue = destination.queue;

    // The options the user saved for the queue or its instance (lpoptions),
    // then what Qt's own CUPS job would carry: the paper by the queue's name
    // for it, copies, collation and sides where they were chosen.
    cups_option_t* options = nullptr;
    int count = 0;
    if (cups_dest_t* dest = cupsGetNamedDest(cups.http(), queue.constData(), destination.instanceOrNull())) {
        for (int i = 0; i < dest->num_options; ++i)
            count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &options);
        cupsFreeDests(1, dest);
    }
    count = cupsAddOption("media", pageSize().key().toUtf8().constData(), count, &options);
    // The page is already shaped for the document's orientation and CUPS
    // turns a landscape page onto the sheet by itself; a saved landscape
    // option would turn the sign a second time, upside down into the margins.
    count = cupsRemoveOption("landscape", count, &options);
    count = cupsAddOption("orientation-requested", "3", count, &options);
    if (m_printer->copyCount() > 1) {
        count = cupsAddOption("copies", QByteArray::number(m_printer->copyCount()).constData(), count,
                              &options);
        count = cupsAddOption("multiple-document-handling",
                              m_printer->collateCopies() ? "separate-documents-collated-copies"
                                                         : "separate-documents-uncollated-copies",
                              count, &options);
    }
    // Sides only when chosen for this printer: the default would override
    // what the user saved for the queue.
    switch (int(m_printer->duplex()) == m_defaultDuplex ? QPrinter::DuplexAuto : m_printer->duplex()) {
    case QPrinter::DuplexLongSide:
        count = cupsAddOption("sides", "two-sided-long-edge", count, &options);
        break;
    case QPrinter::DuplexShortSide:
        count = cupsAddOption("sides", "two-sided-short-edge", count, &options);
        break;
    case QPrinter::DuplexNone:
        count = cupsAddOption("sides", "one-sided", count, &options);
        break;
    case QPrinter::DuplexAuto:
        break;
    }
    cups.startRequest();
    const int job = cupsPrintFile2(cups.http(), queue.constData(), spool->path().constData(),
                                   m_title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job <= 0) {
        ipp_status_t status = cupsLastError();
        QString reason = QString::fromUtf8(cupsLastErrorString());
        if (cups.timedOut()) {
            status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
            reason.clear();
        }
        // CUPS reports a deleted queue as an internal error ("No such file or
        // directory"); ask the scheduler what became of the queue.
        if (status == IPP_STATUS_ERROR_INTERNAL) {
            const ipp_status_t now = queueStatus(queue);
            if (now != IPP_STATUS_OK) {
                status = now;
                reason.clear();
            }
        }
        return fail(refusal(m_queue, status, reason));
    }
    m_lastJobId = job;
    return true;
}

void CupsPrinter::abort()
{
    if (!printing())
        return;
    finishPdf();
    m_spool.reset();
}
