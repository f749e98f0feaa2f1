/*
 * A multi-line edit bound to a text field through a FieldLink: the link calls show to load the
 * row's value and read to take the edit's text. Each change the user makes runs onChanged, which
 * asks the link to start typing, cuts the text to the column size and marks the link modified.
 * Leaving the edit writes pending text to the record, and Esc with pending text puts the row's
 * value back.
 */
#include "gui/data/DBMemo.h"

#include "core/data/DataError.h"
#include "core/data/DataSet.h"
#include "gui/app/ErrorReport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace orv {

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    m_link.show = [this](const QString& text) { load(text); };
    m_link.read = [this] { return toPlainText(); };
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::onChanged);
}

void DBMemo::bind(DataSource* source, const QString& fieldName)
{
    m_link.setDataSource(source);
    m_link.setFieldName(fieldName);
    const ColumnInfo* column = m_link.column();
    // Only Text columns limit the length; zero means no limit.
    m_maxLength = column && column->kind == ColumnKind::Text ? column->size : 0;
}

void DBMemo::load(const QString& text)
{
    // While set, the textChanged raised by setPlainText is not taken as typing.
    m_loading = true;
    setPlainText(text);
    m_loading = false;
}

void DBMemo::onChanged()
{
    if (m_loading)
        return;
    QString text = toPlainText();
    const int cursor = textCursor().position();
    if (!m_link.startTyping())
        return;
    if (m_maxLength > 0 && text.size() > m_maxLength) {
        QApplication::beep();
        text.truncate(m_maxLength);
    }
    // The text is loaded again so the cut applies; the cursor is clamped to the new end, e.g.
    // limit 10, a paste leaving 14 characters with the cursor at 14 gives 10 characters and the
    // cursor at 10.
    load(text);
    QTextCursor restored = textCursor();
    restored.setPosition(qMin(cursor, int(text.size())));
    setTextCursor(restored);
    m_link.setModified();
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_link.isModified()) {
        m_link.reset();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // A printable key is refused only with no selection, since a selection would be replaced and
    // the text need not grow.
    if (m_maxLength > 0 && !typed.isEmpty() && typed[0].isPrint() && !textCursor().hasSelection()
        && toPlainText().size() >= m_maxLength) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::insertFromMimeData(const QMimeData* source)
{
    QPlainTextEdit::insertFromMimeData(source); // onChanged cuts what does not fit, with a beep
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (!m_link.isModified())
        return;
    try {
        m_link.updateRecord();
    } catch (const DataError& error) {
        ErrorReport::show(error);
    }
}

} // namespace orv
