#pragma once

#include <QtGlobal>

namespace orv {

// A network connection's socket, where Linux and Windows differ (a descriptor, a SOCKET handle).
class Socket
{
public:
    // Ends both directions of the connection under the feet of whoever waits on it (libpq): the wait
    // returns and finds the connection closed. The socket itself stays its owner's to close.
    static void shutDown(qintptr socket);
};

} // namespace orv
