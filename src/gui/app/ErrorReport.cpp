/*
 * Sends every error report either to a handler set by tests or to a modal ErrorDialog.
 * Function-local statics hold the handler and the last detail, shared by all calls; the detail is
 * stored before either route, so lastDetail() also answers for reports a handler took.
 */
#include "gui/app/ErrorReport.h"

#include "core/data/DataError.h"
#include "core/data/FailureText.h"
#include "core/text/LeftToRight.h"
#include "gui/app/Application.h"
#include "gui/app/ErrorDialog.h"

#include <QApplication>

namespace orv {

namespace {

ErrorReport::Handler& currentHandler()
{
    // Empty until setHandler gives one; while it is empty, reports go to the dialog.
    static ErrorReport::Handler handler;
    return handler;
}

QString& detailOfLast()
{
    static QString detail;
    return detail;
}

} // namespace

void ErrorReport::show(const QString& original, const QString& detail)
{
    // A system message in English gets a Persian sentence first.
    const QString text = FailureText::forClerk(original);
    // Stored before the handler branch, so a handler that receives only the text can still read
    // the detail through lastDetail().
    detailOfLast() = detail;
    if (currentHandler()) {
        currentHandler()(text);
        return;
    }
    // Parented to the active window, or to none when no window is active; exec blocks until the
    // dialog is closed.
    ErrorDialog dialog(QApplication::activeWindow(),
                       QApplication::isRightToLeft() ? LeftToRight::linesForRightToLeft(text) : text, detail);
    dialog.setWindowTitle(Application::programTitle());
    dialog.exec();
}

void ErrorReport::show(const DataError& error)
{
    show(error.text(), error.detail());
}

QString ErrorReport::lastDetail()
{
    return detailOfLast();
}

ErrorReport::Handler ErrorReport::setHandler(Handler handler)
{
    // Passing an empty handler brings the dialog back; the returned handler lets a test restore
    // what was set before.
    Handler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

} // namespace orv
