#pragma once

#include <QDate>
#include <QDateTime>

namespace orv {

// Where the program reads today's date and the time of day. Everything that needs "today" takes a Clock,
// so that tests can run on a fixed date.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    virtual QDate today() const { return now().date(); }

    // The clock of the machine (a stateless SystemClock), for code that is not given a clock of its own.
    // It is the one shared default instance and cannot be changed.
    static const Clock& system();
};

} // namespace orv
