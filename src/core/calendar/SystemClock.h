#pragma once

#include "core/calendar/Clock.h"

namespace orv {

// The machine's local date and time.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
};

} // namespace orv
