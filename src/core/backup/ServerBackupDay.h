#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace orv {

// The mark on a server that the shop's daily backup of a day has been made. Every counter on the server
// closes at the end of the day; only the first to close makes the backup, the others find the mark (or
// find the first one making it) and close at once. The mark is a row per day in a small table of its
// own beside the register, made on first use; while one counter makes the backup it holds a session lock
// that the others see, and that the server lets go of should that counter be killed.
class ServerBackupDay
{
public:
    enum class Claim {
        Ours,        // the day is ours to back up: make it, then markDone() and release()
        Done,        // the shop's backup of that day is made
        BeingMade,   // another counter is making it right now
        Unavailable, // the server keeps no mark (the user may not make the table): each counter decides alone
    };

    static Claim claim(QSqlDatabase db, QDate day, QString* error = nullptr);
    static bool markDone(QSqlDatabase db, QDate day, QString* error = nullptr);
    // Lets go of a claim, whether or not the backup was made.
    static void release(QSqlDatabase db);
    // Whether the server holds the mark of `day`.
    static bool isDone(QSqlDatabase db, QDate day);

    static const QString& tableName();
};

} // namespace orv
