/*
 * Shows questions and notices as message boxes titled with the program's name, or answers them
 * without a box for tests. Three function-local statics are shared by all calls: a one-shot
 * prepared answer, an automatic switch, and a log of every text asked. Each call logs its text
 * first; a prepared answer takes precedence over automatic mode, which takes precedence over
 * showing a box.
 */
#include "gui/app/Prompts.h"

#include "core/text/LeftToRight.h"
#include "gui/app/Application.h"

#include <QApplication>

namespace orv {

namespace {

std::optional<QMessageBox::StandardButton>& nextAnswer()
{
    // Empty until setNextAnswer; the first ask or inform that finds it clears it, so it serves
    // exactly one call.
    static std::optional<QMessageBox::StandardButton> answer;
    return answer;
}

bool& automatic()
{
    static bool on = false;
    return on;
}

QStringList& asked()
{
    static QStringList texts;
    return texts;
}

} // namespace

QMessageBox::StandardButton Prompts::ask(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton)
{
    // Logged before any early return, so takeAsked lists questions answered in advance too.
    asked() << text;
    if (nextAnswer()) {
        const auto answer = *nextAnswer();
        nextAnswer().reset();
        return answer;
    }
    if (automatic())
        return defaultButton;
    QMessageBox box(QMessageBox::Question, Application::programTitle(),
                    QApplication::isRightToLeft() ? LeftToRight::linesForRightToLeft(text) : text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

bool Prompts::confirm(QWidget* parent, const QString& text)
{
    // Cancel is the default button, so in automatic mode confirm returns false.
    return ask(parent, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

void Prompts::inform(QWidget* parent, const QString& text, Qt::LayoutDirection direction)
{
    asked() << text;
    if (nextAnswer()) {
        // A notice uses up the prepared answer too, whatever button it named.
        nextAnswer().reset();
        return;
    }
    if (automatic())
        return;
    // A leading direction mark makes the text's lines run in the box's direction, whatever letter comes first.
    const bool rightToLeft = direction == Qt::RightToLeft
        || (direction == Qt::LayoutDirectionAuto && QApplication::isRightToLeft());
    QString shown = rightToLeft ? LeftToRight::linesForRightToLeft(text) : text;
    if (direction == Qt::LeftToRight)
        shown.prepend(QChar(0x200E));
    else if (direction == Qt::RightToLeft)
        shown.prepend(QChar(0x200F));
    QMessageBox box(QMessageBox::NoIcon, Application::programTitle(), shown, QMessageBox::Ok, parent);
    // With the automatic direction no mark is added and the box keeps the application's layout; an
    // explicit direction applies to this box only.
    if (direction != Qt::LayoutDirectionAuto)
        box.setLayoutDirection(direction);
    box.exec();
}

void Prompts::setNextAnswer(QMessageBox::StandardButton answer)
{
    nextAnswer() = answer;
}

void Prompts::setAutomatic(bool on)
{
    automatic() = on;
}

QStringList Prompts::takeAsked()
{
    // Returns the log and leaves it empty for the next round.
    return std::exchange(asked(), {});
}

} // namespace orv
