#include "core/text/LeftToRight.h"

namespace orv {

namespace {

constexpr QChar kIsolate(0x2066);
constexpr QChar kPopIsolate(0x2069);

} // namespace

QString LeftToRight::isolate(const QString& text)
{
    return kIsolate + text + kPopIsolate;
}

QString LeftToRight::fileFilter(const QString& name, const QString& patterns)
{
    return name + QLatin1Char(' ') + kIsolate + QLatin1Char('(') + patterns + QLatin1Char(')');
}

} // namespace orv
