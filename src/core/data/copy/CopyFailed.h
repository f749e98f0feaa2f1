#pragma once

#include <QString>

namespace orv {

// Why copying a shop stopped. Thrown inside the copy; StoreCopy turns it into its message.
class CopyFailed
{
public:
    enum class Kind {
        Connection, // the connection to a server was lost or ran out of time
        Data,       // a value of the source that the target cannot take (a text too long, no amount)
        Cancelled,
        Other,
    };

    explicit CopyFailed(QString text, Kind kind = Kind::Other) : text(std::move(text)), kind(kind) {}

    QString text;
    Kind kind;
};

} // namespace orv
