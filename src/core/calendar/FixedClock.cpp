/*
 * Holds one stored time that changes only through setNow() or the advance calls, so each now()
 * answers the same until then.
 */
#include "core/calendar/FixedClock.h"

namespace orv {

FixedClock::FixedClock(const QDateTime& now)
    : m_now(now)
{
}

FixedClock::FixedClock(QDate today)
    : m_now(today, QTime(12, 0))
{
}

QDateTime FixedClock::now() const
{
    return m_now;
}

void FixedClock::setNow(const QDateTime& now)
{
    m_now = now;
}

void FixedClock::advanceSecs(qint64 seconds)
{
    m_now = m_now.addSecs(seconds);
}

void FixedClock::advanceDays(qint64 days)
{
    m_now = m_now.addDays(days);
}

} // namespace orv
