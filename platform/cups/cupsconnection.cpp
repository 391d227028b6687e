/*
 * Connects to the CUPS server and gives up on a silent one once the current deadline has passed.
 */
#include "platform/cups/cupsconnection.h"

#include <cups/cups.h>

namespace {

// How often a silent scheduler is looked at again before the limit is reached.
constexpr double PollSeconds = 0.25;

} // namespace

CupsConnection::CupsConnection(std::chrono::milliseconds limit)
    : m_limit(limit)
    , m_deadline(limit)
{
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                          int(limit.count()), nullptr);
    if (m_http)
        httpSetTimeout(m_http, PollSeconds, &CupsConnection::keepWaiting, this);
}

CupsConnection::~CupsConnection()
{
    if (m_http)
        httpClose(m_http);
}

void CupsConnection::startRequest()
{
    // Restores the full limit, so time spent earlier does not count.
    m_deadline.setRemainingTime(m_limit);
}

// CUPS calls this after each 0.25 s of silence; 1 waits on, 0 gives up.
int CupsConnection::keepWaiting(http_t* /*http*/, void* self)
{
    auto* connection = static_cast<CupsConnection*>(self);
    if (!connection->m_deadline.hasExpired())
        return 1;
    connection->m_timedOut = true;
    return 0;
}
