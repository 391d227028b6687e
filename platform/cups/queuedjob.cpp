/*
 * Looks up jobs and queue state at the scheduler, with a new connection for each look. Both job
 * functions walk the queue's list through anyJob and differ only in the test they pass. None of
 * them reports a failed request separately: it reads as no job, or as not stopped.
 */
#include "platform/cups/queuedjob.h"

#include "platform/cups/cupsconnection.h"
#include "platform/cups/destinationname.h"

#include <QDeadlineTimer>
#include <QThread>
#include <cups/cups.h>

namespace {

// Calls `match` on every job of the queue until it returns true.
template <typename Match> bool anyJob(const QString& queue, Match match)
{
    CupsConnection cups;
    if (!cups.http())
        return false;
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users. A failure returns -1, so the loop below does not run.
    const int count = cupsGetJobs2(cups.http(), &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = match(jobs[i]);
    cupsFreeJobs(count, jobs);
    return found;
}

} // namespace

int latestJobId(const QString& queue)
{
    int latest = 0;
    anyJob(queue, [&](const cups_job_t& job) {
        latest = std::max(latest, job.id);
        // Never matching makes anyJob visit the whole list.
        return false;
    });
    return latest;
}

int waitForQueuedJob(const QString& queue, int jobId, const QString& title, int after,
                     std::chrono::milliseconds timeout)
{
    const QByteArray titleBytes = title.toUtf8();
    int found = 0;
    const auto isOurs = [&](const cups_job_t& job) {
        // With jobId 0 and `after` 41, a job 41 of the same title is skipped and 42 is taken.
        const bool ours
            = jobId > 0 ? job.id == jobId : job.id > after && job.title && titleBytes == job.title;
        if (ours)
            found = job.id;
        return ours;
    };
    QDeadlineTimer deadline(timeout);
    for (;;) {
        if (anyJob(queue, isOurs))
            return found;
        // Tested after the lookup, so even a zero timeout asks once.
        if (deadline.hasExpired())
            return 0;
        QThread::msleep(200);
    }
}

bool queueStopped(const QString& queue)
{
    const DestinationName destination = splitDestinationName(queue);
    CupsConnection cups;
    if (!cups.http())
        return false;
    cups_dest_t* dest
        = cupsGetNamedDest(cups.http(), destination.queue.constData(), destination.instanceOrNull());
    if (!dest)
        return false;
    // CUPS passes the state as the text of a number.
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool stopped = state && QByteArray(state).toInt() == IPP_PSTATE_STOPPED;
    cupsFreeDests(1, dest);
    return stopped;
}
