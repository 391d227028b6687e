#pragma once

#include <QString>
#include <atomic>
#include <thread>

// A printing service that has hung: a listener on 127.0.0.1 that takes every
// connection and never answers. Its address, given as CUPS_SERVER, stands for
// a hung cupsd or a dead network server; it also counts who came.
class SilentScheduler
{
public:
    SilentScheduler();
    ~SilentScheduler();
    SilentScheduler(const SilentScheduler&) = delete;
    SilentScheduler& operator=(const SilentScheduler&) = delete;

    bool ok() const { return m_socket >= 0; }
    // "127.0.0.1:PORT", for CUPS_SERVER.
    QString address() const;
    // The connections taken so far.
    int connections() const { return m_connections.load(); }

private:
    void serve();

    int m_socket = -1;
    int m_port = 0;
    std::atomic<int> m_connections{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
