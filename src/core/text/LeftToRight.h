#pragma once

#include <QString>

namespace orv {

// Paths, file name filters and commands inside Persian text: set apart as left-to-right runs (Unicode
// isolates), so that "/home/clerk/orv.db" does not read "home/clerk/orv.db/" and "(*.mdb)" not "(mdb.*)".
class LeftToRight
{
public:
    // The text between LEFT-TO-RIGHT ISOLATE (U+2066) and POP DIRECTIONAL ISOLATE (U+2069).
    static QString isolate(const QString& text);

    // A message for a right-to-left box: each line without Persian (a path, a system's English detail)
    // becomes an isolate of its own, which a box otherwise runs right to left, "/home/clerk/a.db" showing
    // as "home/clerk/a.db/". Lines with Persian are left as they are: their paths are set apart where the
    // message is written.
    static QString linesForRightToLeft(const QString& text);

    // A file dialog's name filter, "NAME (PATTERNS)", whose patterns read left to right in a Persian
    // dialog. The isolate stays open to the end of the line: Qt reads the patterns between the last
    // parentheses, which must end the filter.
    static QString fileFilter(const QString& name, const QString& patterns);
};

} // namespace orv
