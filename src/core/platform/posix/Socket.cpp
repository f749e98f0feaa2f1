/*
 * Shuts down a POSIX socket descriptor in both directions with SHUT_RDWR.
 */
#include "core/platform/Socket.h"

#include <sys/socket.h>

namespace orv {

void Socket::shutDown(qintptr socket)
{
    ::shutdown(int(socket), SHUT_RDWR);
}

} // namespace orv
