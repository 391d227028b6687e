#pragma once

#include <QString>
#include <chrono>

// The highest job number CUPS lists for the queue, finished jobs included;
// 0 when it lists none or cannot be asked.
int latestJobId(const QString& queue);

// Waits until CUPS lists the job in the queue, pending, printing or done:
// the job numbered jobId, or where that is 0 (unknown) a job of that title
// numbered above `after`. Returns the job's number, or 0 when it has not
// shown up within `timeout`.
int waitForQueuedJob(const QString& queue, int jobId, const QString& title, int after,
                     std::chrono::milliseconds timeout);

// Whether the queue is stopped, so that its jobs wait until someone starts it again.
bool queueStopped(const QString& queue);
