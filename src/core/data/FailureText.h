#pragma once

#include <QString>

namespace orv {

// Failures whose text comes in English from the operating system or the database library (disk full,
// permission denied, read-only, a file gone, the database busy): a Persian sentence that says what
// happened and what to do goes first, and the original text stays below it for whoever helps.
class FailureText
{
public:
    // `text` with the Persian sentence in front when it carries such a message; otherwise as it is.
    static QString forClerk(const QString& text);
};

} // namespace orv
