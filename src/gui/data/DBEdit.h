#pragma once

#include "core/data/FieldLink.h"

#include <QLineEdit>

namespace orv {

class DataSource;

// A single-line edit showing one field of a data source's current row.
//
// Typing (a character, Backspace, Delete, cut, paste) first asks the data set to edit; the text then stays
// pending until the user leaves the edit or the record is updated. Typing is limited to the column's size;
// an edit bound to a number refuses, with a beep, a character that cannot occur in one; digits typed on a
// Persian or Arabic keyboard are kept as ASCII digits in number and date edits; Esc puts the row's value
// back.
class DBEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DBEdit(QWidget* parent = nullptr);

    void bind(DataSource* source, const QString& fieldName);
    FieldLink& link() { return m_link; }

    // Digits of any script are stored as ASCII digits (number columns always do this).
    void setAsciiDigits(bool on) { m_asciiDigits = on; }

    // What a command does: puts a text into the edit, pending as if typed.
    void putText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onTextEdited(const QString& text);
    bool isNumeric() const;

    FieldLink m_link;
    bool m_asciiDigits = false;
};

} // namespace orv
