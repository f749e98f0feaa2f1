#pragma once

#include <QDateTime>
#include <QString>

namespace orv {

// What a backup file holds, as the clerk is shown it before it is restored.
struct BackupContents
{
    QString path;
    // The moment the backup was taken: the file's modification time, which a backup is given when it is made.
    QDateTime madeAt;
    int receipts = 0;
    // The newest receipt in it, by number (0 and empty without receipts), and its date in.
    qint64 lastNumber = 0;
    QString lastDateIn;
};

} // namespace orv
