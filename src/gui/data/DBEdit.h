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
//
// An edit that is not being typed into shows the beginning of its text (a line edit otherwise keeps its
// end in sight, and "1500000" would read "500000"); typing still starts at the end, as in any line edit.
// A number is never shown in part: it is drawn smaller until it fits whole, and where even the smallest
// size does not hold it, a mark at the cut end says so.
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

    // True when a number too long for the edit even at its smallest size is shown cut, with the mark.
    bool isShownCut() const { return m_shownCut; }

    // The smallest size a number is drawn at to fit, in points: the sheets' own floor. (Where glyphs are
    // hinted to whole pixels, as Windows does, ten digits need it in the amount boxes.)
    static constexpr qreal kSmallestNumberPointSize = 6.0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onTextEdited(const QString& text);
    bool isNumeric() const;
    // Not being typed into: the beginning of the text in sight, a number whole.
    void showReadingStart();
    // The first key typed after the beginning was put in sight goes where a line edit puts it: at the end.
    void typingStarts();
    int textRoom() const;
    qreal laidOutWidth(const QFont& font) const;

    FieldLink m_link;
    bool m_asciiDigits = false;
    QFont m_designedFont;
    bool m_designedFontKnown = false;
    bool m_fitting = false;
    bool m_shownCut = false;
    bool m_startInSight = false; // the cursor stands at the beginning to show it, not put there by the user
};

} // namespace orv
