/*
 * Returns one shared SystemClock, built on the first call and kept for the program's life.
 */
#include "core/calendar/Clock.h"

#include "core/calendar/SystemClock.h"

namespace orv {

const Clock& Clock::system()
{
    static const SystemClock clock;
    return clock;
}

} // namespace orv
