#pragma once

#include <QString>

namespace orv {

// The database a user chose at the first start of an installed program when it is not the program's own
// orv.db ("open another file"), remembered for the next starts in a small settings file in the user's
// configuration folder: ~/.config/orv/orv.conf ($XDG_CONFIG_HOME), on Windows under AppData\Local. The file
// may also name a server (postgresql://...), written there by hand for a counter of a server shop:
//   [database]
//   location=/media/shop/orv.db
class DatabaseChoice
{
public:
    static QString settingsFile();

    // The remembered database; empty when there is none.
    static QString remembered();
    // Whether the remembered database is still there: a server always is (a server that does not answer
    // is another matter), a file while it exists.
    static bool rememberedIsThere();

    // Remembers `location` (false, with the reason, when the settings file cannot be written).
    static bool remember(const QString& location, QString* error);
    // Forgets the choice: the program's own database is used again.
    static bool forget(QString* error);
};

} // namespace orv
