#pragma once

#include "core/data/copy/CopyRow.h"

namespace orv {

// Writes rows into one table of a target store, inside the copy's transaction; throws CopyFailed.
class TableWriter
{
public:
    virtual ~TableWriter() = default;
    virtual void write(const CopyRow& row) = 0;
    // After the last row: everything written has reached the target (still uncommitted).
    virtual void finish() = 0;
};

} // namespace orv
