#pragma once

#include <QString>
#include <functional>

namespace orv {

class DataError;

// The application's error report: a message box with the error's text, the application's title as
// caption and an error icon, and the technical detail, if any, behind a "جزئیات" button (ErrorDialog).
// Commands that fail end there; the program goes on.
class ErrorReport
{
public:
    static void show(const QString& text, const QString& detail = QString());
    static void show(const DataError& error);

    // The detail of the last report (for tests, whose handler receives the text only).
    static QString lastDetail();

    // Replaces the message box, e.g. by a recorder in tests. Returns the previous handler.
    using Handler = std::function<void(const QString&)>;
    static Handler setHandler(Handler handler);
};

} // namespace orv
