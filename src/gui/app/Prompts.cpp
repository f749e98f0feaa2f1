#include "gui/app/Prompts.h"

#include <QApplication>

namespace orv {

namespace {

std::optional<QMessageBox::StandardButton>& nextAnswer()
{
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
    asked() << text;
    if (nextAnswer()) {
        const auto answer = *nextAnswer();
        nextAnswer().reset();
        return answer;
    }
    if (automatic())
        return defaultButton;
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

bool Prompts::confirm(QWidget* parent, const QString& text)
{
    return ask(parent, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

void Prompts::inform(QWidget* parent, const QString& text)
{
    asked() << text;
    if (nextAnswer()) {
        nextAnswer().reset();
        return;
    }
    if (automatic())
        return;
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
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
    return std::exchange(asked(), {});
}

} // namespace orv
