#include "core/data/ServerTimeLimit.h"

#include "core/data/ServerHandle.h"
#include "core/platform/Socket.h"

#include <QHash>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> limitSeconds{15};

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// Connections whose last watched action ran out of time, by connection name.
std::mutex expiredMutex;
QHash<QString, bool>& expiredConnections()
{
    static QHash<QString, bool> connections;
    return connections;
}

void markExpired(const QString& connection)
{
    std::lock_guard lock(expiredMutex);
    expiredConnections().insert(connection, true);
}

} // namespace

struct ServerTimeLimit::Watch
{
    qintptr socket = -1;
    QString connection;
    std::atomic<qint64> deadlineMs{0};
    std::atomic<bool> expired{false};
};

namespace {

// One thread watches every live limit; it sleeps until the nearest deadline.
class Watchdog
{
public:
    // Made once and never destroyed: the thread ends with the process. (Joining it from a static destructor
    // as the program exits hangs on Windows, whose exit runs those destructors under the loader's lock.)
    static Watchdog& instance()
    {
        static Watchdog* watchdog = new Watchdog;
        return *watchdog;
    }

    void add(const std::shared_ptr<ServerTimeLimit::Watch>& watch)
    {
        std::lock_guard lock(m_mutex);
        m_watches.push_back(watch);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_wake.notify_one();
    }

    // Once removed, a watch's socket is never touched again: libpq may close it from then on.
    void remove(const std::shared_ptr<ServerTimeLimit::Watch>& watch)
    {
        std::lock_guard lock(m_mutex);
        std::erase(m_watches, watch);
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            const qint64 now = nowMs();
            qint64 next = now + 1000;
            for (const auto& watch : m_watches) {
                if (watch->expired)
                    continue;
                const qint64 deadline = watch->deadlineMs;
                if (now >= deadline) {
                    watch->expired = true;
                    markExpired(watch->connection);
                    // libpq's call waiting on the socket wakes up and finds the connection closed; the
                    // socket stays libpq's, never closed or reused behind its back.
                    Socket::shutDown(watch->socket);
                } else {
                    next = std::min(next, deadline);
                }
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(std::max<qint64>(next - now, 10)));
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::shared_ptr<ServerTimeLimit::Watch>> m_watches;
    std::thread m_thread;
};

} // namespace

ServerTimeLimit::ServerTimeLimit(const QSqlDatabase& db)
{
    PGconn* connection = serverHandle(db);
    if (!connection || PQsocket(connection) < 0)
        return;
    {
        std::lock_guard lock(expiredMutex);
        expiredConnections().remove(db.connectionName());
    }
    m_watch = std::make_shared<Watch>();
    m_watch->socket = PQsocket(connection);
    m_watch->connection = db.connectionName();
    stillAnswering();
    Watchdog::instance().add(m_watch);
}

ServerTimeLimit::~ServerTimeLimit()
{
    if (!m_watch)
        return;
    Watchdog::instance().remove(m_watch);
}

void ServerTimeLimit::stillAnswering()
{
    if (m_watch)
        m_watch->deadlineMs = nowMs() + qint64(seconds()) * 1000;
}

bool ServerTimeLimit::expired() const
{
    return m_watch && m_watch->expired;
}

int ServerTimeLimit::seconds()
{
    return limitSeconds;
}

void ServerTimeLimit::setSeconds(int seconds)
{
    limitSeconds = seconds;
}

bool ServerTimeLimit::lastActionExpired(const QSqlDatabase& db)
{
    std::lock_guard lock(expiredMutex);
    return expiredConnections().value(db.connectionName(), false);
}

} // namespace orv
