#pragma once

#include <QString>
#include <functional>

namespace orv {

// The application's error report: a message box with the error's text, the application's title as
// caption and an error icon. Commands that fail end there; the program goes on.
class ErrorReport
{
public:
    static void show(const QString& text);

    // Replaces the message box, e.g. by a recorder in tests. Returns the previous handler.
    using Handler = std::function<void(const QString&)>;
    static Handler setHandler(Handler handler);
};

} // namespace orv
