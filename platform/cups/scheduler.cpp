/*
 * Probes the scheduler by opening a connection and closing it again without sending a request.
 */
#include "platform/cups/scheduler.h"

#include <cups/cups.h>

bool schedulerAnswers(int timeoutMs)
{
    http_t* http
        = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}
