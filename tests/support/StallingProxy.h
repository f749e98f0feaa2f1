#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace orv {

// A TCP port in front of the test server's socket, for a server that holds connections open without
// answering: while held, it passes nothing either way, yet keeps every connection open (as a hung server
// or a network device in between would). Released, it passes everything again.
class StallingProxy
{
public:
    // `socketPath` is the server's Unix socket ("/dir/.s.PGSQL.port").
    explicit StallingProxy(const QString& socketPath);
    ~StallingProxy();
    StallingProxy(const StallingProxy&) = delete;
    StallingProxy& operator=(const StallingProxy&) = delete;

    int port() const { return m_port; }
    void hold(bool held) { m_held = held; }

    // The server's socket of a test database URI (postgresql://...?host=DIR&port=N).
    static QString socketPathOf(const QString& uri);
    // The same database reached through the proxy, over TCP.
    QString uriFor(const QString& uri) const;

private:
    void run();

    QString m_socketPath;
    int m_listener = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_held{false};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace orv
