#pragma once

#include "core/data/copy/CopyRow.h"

namespace orv {

// Reads the rows of one table of a source store, cell by cell; throws CopyFailed.
class TableReader
{
public:
    virtual ~TableReader() = default;
    // The next row into `row` (one cell per column of the table); false after the last one.
    virtual bool next(CopyRow& row) = 0;
};

} // namespace orv
