#include "gui/data/DBEdit.h"

#include "core/data/DataError.h"
#include "core/data/DataSet.h"
#include "core/data/Money.h"
#include "core/data/PersianText.h"
#include "gui/app/ErrorReport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTimer>

#include <cmath>

namespace orv {

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent)
{
    m_link.show = [this](const QString& text) {
        setText(text);
        showReadingStart();
    };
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
    showReadingStart();
}

int DBEdit::textRoom() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    constexpr int innerMargin = 2; // a line edit's own gap on either side of its text
    return contents.width() - 2 * innerMargin;
}

qreal DBEdit::laidOutWidth(const QFont& font) const
{
    // Measured as the line edit lays its text out (QTextLayout), which on some systems rounds each glyph's
    // advance where a plain measure of the string does not.
    QTextLayout layout(text(), font, const_cast<DBEdit*>(this));
    QTextOption option;
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? std::ceil(line.naturalTextWidth()) : 0;
}

void DBEdit::showReadingStart()
{
    if (isNumeric()) {
        if (!m_designedFontKnown) {
            m_designedFont = font();
            m_designedFontKnown = true;
        }
        // The largest size, down to the smallest, at which the whole number fits.
        m_fitting = true;
        QFont fitted = m_designedFont;
        const int room = textRoom();
        while (laidOutWidth(fitted) > room && fitted.pointSizeF() - 0.5 >= kSmallestNumberPointSize - 1e-9)
            fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
        setFont(fitted);
        m_fitting = false;
        m_shownCut = laidOutWidth(fitted) > room;
    }
    setCursorPosition(0);
    m_startInSight = true;
    update();
}

void DBEdit::typingStarts()
{
    if (!m_startInSight)
        return;
    m_startInSight = false;
    if (!hasSelectedText())
        end(false);
}

void DBEdit::inputMethodEvent(QInputMethodEvent* event)
{
    typingStarts();
    QLineEdit::inputMethodEvent(event);
}

void DBEdit::mousePressEvent(QMouseEvent* event)
{
    m_startInSight = false; // the click puts the cursor
    QLineEdit::mousePressEvent(event);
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
    typingStarts();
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

void DBEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    if (!hasFocus()) // being typed into: the edit behaves as any line edit
        showReadingStart();
}

void DBEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A font set from outside (a form's layout) is the designed one.
    if (event->type() == QEvent::FontChange && !m_fitting) {
        m_designedFont = font();
        m_designedFontKnown = true;
    }
}

void DBEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!m_shownCut || hasFocus())
        return;
    // The number continues past the end in sight: its digits up to there, then an ellipsis, read from the
    // left as digits are, on the edit's own background.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const QRect area = contents.adjusted(2, 0, -2, 0);
    QPainter painter(this);
    painter.fillRect(contents, palette().brush(QPalette::Base));
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(font());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    showReadingStart();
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
