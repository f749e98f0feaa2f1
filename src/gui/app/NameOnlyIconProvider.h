#pragma once

#include <QFileIconProvider>

namespace orv {

// Icons and type names of files, decided from their names alone.
//
// Qt's own provider reads the first bytes of each file a file view shows to guess its type. Opening and
// closing the live database (or its -wal or -shm) from this process drops every lock SQLite holds on it:
// POSIX locks belong to the process and go with the first descriptor of the file that is closed. The next
// other program that closes the database then deletes the write-ahead log as stale, and every later save
// of this program goes into a deleted file. So no file view of the program may read a file to show it.
class NameOnlyIconProvider : public QFileIconProvider
{
public:
    NameOnlyIconProvider();

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // The one provider every file view of the program uses.
    static NameOnlyIconProvider* shared();
};

} // namespace orv
