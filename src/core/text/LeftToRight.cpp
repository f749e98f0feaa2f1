/*
 * Wraps left-to-right text in Unicode isolate marks so it keeps its order inside right-to-left
 * text.
 */
#include "core/text/LeftToRight.h"

#include <QStringList>

namespace orv {

namespace {

constexpr QChar kIsolate(0x2066);
constexpr QChar kPopIsolate(0x2069);

} // namespace

QString LeftToRight::isolate(const QString& text)
{
    return kIsolate + text + kPopIsolate;
}

QString LeftToRight::linesForRightToLeft(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        bool rightToLeft = false, letters = false;
        for (const QChar c : std::as_const(line)) {
            const QChar::Direction direction = c.direction();
            // A line counts as right-to-left if any character is strong R or AL; "/home/a.db" has
            // none but has letters, so it gets wrapped.
            rightToLeft = rightToLeft || direction == QChar::DirR || direction == QChar::DirAL;
            letters = letters || c.isLetterOrNumber();
        }
        // A line already opening with an isolate is left alone, so a second pass adds no second
        // pair; empty and punctuation-only lines stay unwrapped.
        if (!rightToLeft && letters && !line.startsWith(kIsolate))
            line = isolate(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QString LeftToRight::fileFilter(const QString& name, const QString& patterns)
{
    return name + QLatin1Char(' ') + kIsolate + QLatin1Char('(') + patterns + QLatin1Char(')');
}

} // namespace orv
