#pragma once

#include <QSqlDatabase>

#include <memory>

namespace orv {

// The client's own time limit for one action on a server connection. A server that holds a connection
// open without answering (hung, stopped, or behind a network device that keeps the line up) is noticed
// neither by TCP keepalives nor by the server's statement limit; without this a window would wait for it
// without end. While an instance lives, the connection is watched from a thread of its own: when nothing
// arrives from the server for seconds(), the connection is cut, the call blocked on it returns with a
// lost connection, and expired() says why. The server's own limits normally end a slow statement first.
//
// Jobs that read or write a great deal call stillAnswering() as data moves, so that only a stall ends
// them, never their length. Does nothing for a database file.
class ServerTimeLimit
{
public:
    explicit ServerTimeLimit(const QSqlDatabase& db);
    ~ServerTimeLimit();
    ServerTimeLimit(const ServerTimeLimit&) = delete;
    ServerTimeLimit& operator=(const ServerTimeLimit&) = delete;

    // The server has just answered: the limit starts again.
    void stillAnswering();
    // Whether the connection was cut because the server did not answer in time.
    bool expired() const;

    // Seconds without an answer before the connection is cut: past the server's statement limit (10 s),
    // so that a statement the server ends by itself is reported as such. Tests may shorten it.
    static int seconds();
    static void setSeconds(int seconds);

    // Whether the last action on `db` watched by an instance ended because its time ran out (until the
    // next action on it begins).
    static bool lastActionExpired(const QSqlDatabase& db);

    struct Watch;

private:
    std::shared_ptr<Watch> m_watch;
};

} // namespace orv
