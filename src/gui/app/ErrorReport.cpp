#include "gui/app/ErrorReport.h"

#include "core/data/FailureText.h"
#include "core/text/LeftToRight.h"

#include <QApplication>
#include <QMessageBox>

namespace orv {

namespace {

ErrorReport::Handler& currentHandler()
{
    static ErrorReport::Handler handler;
    return handler;
}

} // namespace

void ErrorReport::show(const QString& original)
{
    // A system message in English gets a Persian sentence first.
    const QString text = FailureText::forClerk(original);
    if (currentHandler()) {
        currentHandler()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                    QApplication::isRightToLeft() ? LeftToRight::linesForRightToLeft(text) : text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

ErrorReport::Handler ErrorReport::setHandler(Handler handler)
{
    Handler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

} // namespace orv
