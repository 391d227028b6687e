/*
 * Listens on a loopback port and accepts connections without ever answering, so a client can
 * connect but gets no reply. The constructor opens the port and starts a thread that does the
 * accepting; the destructor stops it and releases the sockets.
 */
#include "tests/support/silentscheduler.h"

#include <QList>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

SilentScheduler::SilentScheduler()
{
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // a free port
    socklen_t length = sizeof address;
    // Binding to port 0 lets the system choose, and getsockname() then tells which port it took.
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_socket, 64) != 0
        || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_socket);
        // Marks the socket as closed so the destructor does not close it again; no thread starts
        // either.
        m_socket = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

SilentScheduler::~SilentScheduler()
{
    // The thread must end before the listening socket is closed, since it still polls it.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        ::close(m_socket);
}

QString SilentScheduler::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

void SilentScheduler::serve()
{
    QList<int> taken;
    while (!m_stop) {
        pollfd waiting{m_socket, POLLIN, 0};
        // The 50 ms timeout bounds how long an idle thread takes to notice m_stop.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Held open and never read from or written to.
        taken.append(connection);
        ++m_connections;
    }
    // Clients stay connected until the stop, and only then see their connection end.
    for (const int connection : taken)
        ::close(connection);
}
