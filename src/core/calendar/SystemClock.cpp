/*
 * Answers the current time from the machine's local clock, read afresh on each call.
 */
#include "core/calendar/SystemClock.h"

namespace orv {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace orv
