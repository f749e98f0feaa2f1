/*
 * A TCP listener on a free loopback port that forwards each accepted connection to a Unix socket,
 * on one background thread that polls every connection. The thread reads the held flag once per
 * round and, while it is set, asks poll for no input, so bytes wait in the kernel while the
 * connections stay open. The constructor must create the listener and wake pipe before the thread
 * starts; the destructor raises the stop flag, wakes the thread through the pipe, and joins it
 * before closing those descriptors.
 */
#include "StallingProxy.h"

#include "core/data/ServerAddress.h"

#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace orv {

StallingProxy::StallingProxy(const QString& socketPath) : m_socketPath(socketPath)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname() below reads back which one.
    address.sin_port = 0;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 16);
    socklen_t size = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
    if (::pipe(m_wake) != 0)
        qFatal("StallingProxy: no pipe");
    // Started last, because run() uses the listener and the pipe made above.
    m_thread = std::thread([this] { run(); });
}

StallingProxy::~StallingProxy()
{
    m_stopping = true;
    // A byte on the pipe wakes poll() at once instead of after its 100 ms timeout.
    [[maybe_unused]] const auto written = ::write(m_wake[1], "x", 1);
    // Joined before the descriptors are closed, so the thread never polls a closed one.
    m_thread.join();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

QString StallingProxy::socketPathOf(const QString& uri)
{
    const auto address = ServerAddress::parse(uri);
    // The URI's host is the socket's folder here, so host "/tmp/pg" and port 5432 give
    // "/tmp/pg/.s.PGSQL.5432".
    return QStringLiteral("%1/.s.PGSQL.%2").arg(address->host()).arg(address->port());
}

QString StallingProxy::uriFor(const QString& uri) const
{
    const auto address = ServerAddress::parse(uri);
    // Same user and database as `uri`, reached over TCP at the proxy's port on 127.0.0.1.
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3").arg(address->user()).arg(m_port).arg(address->databaseName());
}

void StallingProxy::run()
{
    struct Pair { int client; int server; };
    std::vector<Pair> pairs;
    while (!m_stopping) {
        // Slot 0 is the wake pipe and slot 1 the listener; the connection of pair i sits at 2 + 2i
        // (client) and 3 + 2i (server), e.g. pair 1 at slots 4 and 5.
        std::vector<pollfd> watched{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        const bool held = m_held;
        for (const Pair& pair : pairs) {
            // Held: nothing is read, so nothing passes; the connections stay open.
            watched.push_back({pair.client, short(held ? 0 : POLLIN), 0});
            // poll() reports POLLHUP and POLLERR even with no events asked, so a side that closes
            // is still noticed and read while held.
            watched.push_back({pair.server, short(held ? 0 : POLLIN), 0});
        }
        ::poll(watched.data(), watched.size(), 100);
        // Counted before accepting, since a pair added this round has no slots in `watched`.
        const size_t polled = pairs.size();
        if (watched[1].revents & POLLIN) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, m_socketPath.toLocal8Bit().constData(), sizeof address.sun_path - 1);
            if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                // A client whose server connection fails is closed at once, so it sees the
                // connection drop rather than a stall.
                pairs.push_back({client, server});
            } else {
                ::close(client);
                ::close(server);
            }
        }
        std::vector<Pair> open;
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (i >= polled) { // accepted just now: watched from the next round
                open.push_back(pairs[i]);
                continue;
            }
            bool closed = false;
            for (int side = 0; side < 2 && !closed; ++side) {
                const pollfd& fd = watched[2 + 2 * i + side];
                if (!(fd.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                char buffer[65536];
                const ssize_t got = ::read(fd.fd, buffer, sizeof buffer);
                const int to = side == 0 ? pairs[i].server : pairs[i].client;
                // A read of 0 or less, or a send that takes fewer bytes than were read, ends the
                // pair; MSG_NOSIGNAL turns a send to a closed peer into an error instead of
                // SIGPIPE.
                closed = got <= 0 || ::send(to, buffer, size_t(got), MSG_NOSIGNAL) != got;
            }
            if (closed) {
                ::close(pairs[i].client);
                ::close(pairs[i].server);
            } else {
                open.push_back(pairs[i]);
            }
        }
        pairs = open;
    }
    for (const Pair& pair : pairs) {
        ::close(pair.client);
        ::close(pair.server);
    }
}

} // namespace orv
