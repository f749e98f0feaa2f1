#include "gui/data/DBEdit.h"

#include "core/data/DataError.h"
#include "core/data/DataSet.h"
#include "core/data/Money.h"
#include "core/data/PersianText.h"
#include "gui/app/ErrorReport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace orv {

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent)
{
    m_link.show = [this](const QString& text) { setText(text); };
    m_link.read = [this] { return text(); };
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onTextEdited);
}

void DBEdit::bind(DataSource* source, const QString& fieldName)
{
    m_link.setDataSource(source);
    m_link.setFieldName(fieldName);
    const ColumnInfo* column = m_link.column();
    if (column && column->kind == ColumnKind::Text && column->size > 0)
        setMaxLength(column->size);
    else if (isNumeric())
        setMaxLength(24);
}

bool DBEdit::isNumeric() const
{
    const ColumnInfo* column = m_link.column();
    return column && (column->kind == ColumnKind::Money || column->kind == ColumnKind::Integer
                      || column->kind == ColumnKind::AutoKey);
}

void DBEdit::putText(const QString& text)
{
    setText(text);
    m_link.setModified();
}

void DBEdit::onTextEdited(const QString& typed)
{
    QString text = (m_asciiDigits || isNumeric()) ? PersianText::toAsciiDigits(typed) : typed;
    const int cursor = cursorPosition();
    if (!m_link.startTyping())
        return;
    // Starting to edit reloads every control; the typed text is what stays.
    setText(text);
    setCursorPosition(cursor);
    m_link.setModified();
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_link.isModified()) {
        m_link.reset();
        event->accept();
        return;
    }
    if (isNumeric() && !isReadOnly()) {
        const QString typed = event->text();
        if (typed.size() == 1 && typed[0].isPrint()) {
            const QChar c = typed[0];
            const bool wholeOnly = m_link.column()->kind != ColumnKind::Money;
            const bool fits = wholeOnly ? (c.isDigit() || c == QLatin1Char('-')) : Money::isAmountCharacter(c);
            if (!fits) {
                QApplication::beep();
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_link.isModified())
        return;
    try {
        m_link.updateRecord();
    } catch (const DataError& error) {
        // The value stays for the user to correct; the focus comes back to it.
        ErrorReport::show(error);
        selectAll();
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    }
}

} // namespace orv
