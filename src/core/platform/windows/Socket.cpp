/*
 * Shuts down a Winsock SOCKET in both directions with SD_BOTH.
 */
#include "core/platform/Socket.h"

#include <winsock2.h>

namespace orv {

void Socket::shutDown(qintptr socket)
{
    ::shutdown(SOCKET(socket), SD_BOTH);
}

} // namespace orv
