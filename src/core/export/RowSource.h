#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// Hands out the rows of a table one at a time, so that a large register can
// be written out without holding it in memory.
class RowSource
{
public:
    virtual ~RowSource() = default;

    // Fills `fields` with the next row's values as text (a null QString where
    // the value is null) and returns true; returns false after the last row
    // or when reading failed (see errorText()).
    virtual bool next(QStringList &fields) = 0;

    // How many rows next() will deliver, when the source can tell beforehand; -1 otherwise.
    virtual qint64 count() { return -1; }

    // Why next() stopped early; empty when every row was delivered.
    virtual QString errorText() const { return {}; }
};

} // namespace orv
