#pragma once

#include <QMessageBox>
#include <optional>

namespace orv {

// Questions the program asks the user. Tests answer them in advance with setNextAnswer(), so nothing
// blocks: the given answer is used once instead of showing the box.
class Prompts
{
public:
    static QMessageBox::StandardButton ask(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton);
    static bool confirm(QWidget* parent, const QString& text);
    // `direction` lays the box out, text included, in that direction instead of the program's.
    static void inform(QWidget* parent, const QString& text, Qt::LayoutDirection direction = Qt::LayoutDirectionAuto);

    static void setNextAnswer(QMessageBox::StandardButton answer);
    // For tests: no box is ever shown; a question without a prepared answer gets its default button.
    static void setAutomatic(bool on);
    // Texts of the questions and notices asked since the last call (for tests).
    static QStringList takeAsked();
};

} // namespace orv
