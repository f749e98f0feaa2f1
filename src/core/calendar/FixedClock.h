#pragma once

#include "core/calendar/Clock.h"

namespace orv {

// A clock that stands still until it is set or advanced; for tests and demonstrations.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(const QDateTime& now);
    // Noon of the given day, so that small advances stay on that day.
    explicit FixedClock(QDate today);

    QDateTime now() const override;

    void setNow(const QDateTime& now);
    void advanceSecs(qint64 seconds);
    void advanceDays(qint64 days);

private:
    QDateTime m_now;
};

} // namespace orv
