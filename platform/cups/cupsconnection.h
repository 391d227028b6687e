#pragma once

#include <QDeadlineTimer>
#include <chrono>

typedef struct _http_s http_t;

// How long the program waits for the printing service to answer a request
// before it goes on as if there were none.
inline constexpr std::chrono::milliseconds CupsTimeLimit{4000};

// A connection to the CUPS scheduler on which no request waits longer than
// the time limit: a scheduler that takes the connection and never answers (a
// hung cupsd, a dead server in CUPS_SERVER) fails the request as one that is
// down does. Every request of the program goes through one of these.
class CupsConnection
{
public:
    explicit CupsConnection(std::chrono::milliseconds limit = CupsTimeLimit);
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    // For the CUPS calls; nullptr when the scheduler took no connection in time.
    http_t* http() const { return m_http; }
    // Gives the next request the whole time limit again.
    void startRequest();
    // True once a request was given up for want of an answer.
    bool timedOut() const { return m_timedOut; }

private:
    static int keepWaiting(http_t* http, void* self);

    http_t* m_http = nullptr;
    std::chrono::milliseconds m_limit;
    QDeadlineTimer m_deadline;
    bool m_timedOut = false;
};
