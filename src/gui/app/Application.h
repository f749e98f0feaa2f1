#pragma once

#include <QApplication>

namespace orv {

// The application object. Every event goes through notify(), where an error that no handler caught ends
// that command and reaches the error report; the program goes on.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The amethyst look, fonts the windows name mapped to installed ones, right-to-left layout.
    static void applyLook(QApplication& app);

    // The program's name as the clerk reads it: the main window's title and the title of every message.
    static QString programTitle();
};

} // namespace orv
