#pragma once

namespace orv {

// How a column holds its values.
enum class ColumnKind {
    AutoKey, // whole number assigned by the database, never written by the program
    Integer, // whole number written by the program
    Money,   // an exact amount: whole amounts up to 2^63, up to four decimals
    Text,    // Unicode text of at most `size` characters
};

} // namespace orv
