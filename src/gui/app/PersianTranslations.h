#pragma once

class QCoreApplication;

namespace orv {

// Qt's own texts (message-box and dialog buttons, the file chooser, the print preview and print dialogs) in
// Persian, whatever language the machine runs in. The translations come with Qt (qtbase_fa.qm); the
// program's own messages, and what Qt lacks, come from PersianMessages.
class PersianTranslations
{
public:
    // Loads and installs them once; false when the machine has no Persian translation of Qt (the program's
    // own messages are in Persian all the same).
    static bool install(QCoreApplication& app);
};

} // namespace orv
