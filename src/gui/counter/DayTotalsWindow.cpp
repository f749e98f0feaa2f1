/*
 * Counts a range of Solar Hijri days. Two date fields, each with a pop-up month calendar, give the
 * first and last day. showTotals() checks and normalises the two dates, reads DayTotals for the
 * range, writes the figures into labels and keeps the result in m_totals. Editing either field
 * clears the figures and m_totals, so m_totals is set only while the labels show figures for the
 * dates in the fields; print() relies on this and reads the totals first when there are none.
 * m_explanation keeps the form's explanation text, so a note about amounts left out can be added
 * and later dropped.
 */
#include "gui/counter/DayTotalsWindow.h"

#include "ui_DayTotalsWindow.h"

#include "core/calendar/Clock.h"
#include "core/calendar/SolarDate.h"
#include "core/counter/StoredRows.h"
#include "core/data/Money.h"
#include "core/data/SettingsRow.h"
#include "core/data/SharedData.h"
#include "gui/app/ProgramWindows.h"
#include "gui/app/Prompts.h"
#include "gui/print/SheetPreviewDialog.h"
#include "report/ListPrinter.h"

namespace orv {

DayTotalsWindow::DayTotalsWindow(ProgramWindows& windows, QWidget* parent)
    : ProgramWindow(windows, parent), m_ui(std::make_unique<Ui::DayTotalsWindow>())
{
    m_ui->setupUi(this);
    placeAt(498, 150, width(), height());
    // Saved before anything changes the label, because clearFigures() and showTotals() rebuild its
    // text from this copy.
    m_explanation = m_ui->LabelExplanation->text();
    // The calendars made by the form are given the program's clock, so their today matches the one
    // used for the totals; setClock() also starts them again at that today.
    m_ui->SolarMonthCalendarFrom->setClock(windows.clock());
    m_ui->SolarMonthCalendarTo->setClock(windows.clock());
    for (QLineEdit* edit : {m_ui->EditFrom, m_ui->EditTo}) {
        connect(edit, &QLineEdit::returnPressed, this, &DayTotalsWindow::showTotals);
        // Figures never stand beside dates they were not counted for.
        connect(edit, &QLineEdit::textEdited, this, &DayTotalsWindow::clearFigures);
    }
    connect(m_ui->ButtonShow, &QPushButton::clicked, this, &DayTotalsWindow::showTotals);
    connect(m_ui->ButtonCalendarFrom, &QPushButton::clicked, this,
            [this] { toggleCalendar(m_ui->SolarMonthCalendarFrom, m_ui->EditFrom); });
    connect(m_ui->ButtonCalendarTo, &QPushButton::clicked, this,
            [this] { toggleCalendar(m_ui->SolarMonthCalendarTo, m_ui->EditTo); });
    // A picked day writes the calendar's date text into its field, hides the calendar and reads
    // the totals. setText() does not emit textEdited, so the figures are cleared by showTotals()
    // itself, not by the edit.
    const auto picked = [this](SolarMonthCalendar* calendar, QLineEdit* edit) {
        edit->setText(calendar->outDate());
        calendar->hide();
        showTotals();
    };
    connect(m_ui->SolarMonthCalendarFrom, &SolarMonthCalendar::dayClicked, this,
            [this, picked] { picked(m_ui->SolarMonthCalendarFrom, m_ui->EditFrom); });
    connect(m_ui->SolarMonthCalendarTo, &SolarMonthCalendar::dayClicked, this,
            [this, picked] { picked(m_ui->SolarMonthCalendarTo, m_ui->EditTo); });
    connect(m_ui->ButtonPrint, &QPushButton::clicked, this, &DayTotalsWindow::print);
    connect(m_ui->ButtonBack, &QPushButton::clicked, this, &QWidget::close);
}

DayTotalsWindow::~DayTotalsWindow() = default;

void DayTotalsWindow::showToday()
{
    // Both fields get today, so the first reading covers that single day.
    const QString today = SolarDate::toText(windows().clock().today());
    m_ui->EditFrom->setText(today);
    m_ui->EditTo->setText(today);
    show();
    showTotals();
}

std::optional<QDate> DayTotalsWindow::dateIn(QLineEdit* edit, const QString& which)
{
    // The text is read as a Solar Hijri date. When it is not one, the user is told its trimmed
    // text and the field's label, and focus and selection go to the field so it can be typed
    // again.
    const QDate date = SolarDate::fromText(edit->text());
    if (date.isValid())
        return date;
    // "The date «...» (from / to) is no date; write it like 1404/01/31."
    Prompts::inform(this, QStringLiteral("«%1» در «%2» تاریخ درستی نیست؛ آن را مانند ۱۴۰۴/۰۱/۳۱ بنویسید.")
                              .arg(edit->text().trimmed(), which));
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

bool DayTotalsWindow::showTotals()
{
    // Cleared first, so a refused date leaves empty labels and no m_totals, never figures for
    // earlier dates.
    clearFigures();
    const std::optional<QDate> from = dateIn(m_ui->EditFrom, m_ui->LabelFrom->text());
    if (!from)
        return false;
    const std::optional<QDate> to = dateIn(m_ui->EditTo, m_ui->LabelTo->text());
    if (!to)
        return false;
    // Equal dates are allowed and count a single day; only a first day after the last is refused.
    if (*from > *to) {
        // "The first day comes after the last one."
        Prompts::inform(this, QStringLiteral("«از تاریخ» پس از «تا تاریخ» است."));
        return false;
    }
    // Shown as the calendar writes dates, whatever digits were typed.
    m_ui->EditFrom->setText(SolarDate::toText(*from));
    m_ui->EditTo->setText(SolarDate::toText(*to));
    windows().data().ensureConnected();
    // The range read is inclusive of both dates.
    m_totals = DayTotals::read(windows().data().connectionName(), *from, *to);
    m_ui->LabelTakenIn->setText(QString::number(m_totals->takenIn));
    m_ui->LabelDelivered->setText(QString::number(m_totals->delivered));
    m_ui->LabelReady->setText(QString::number(m_totals->ready));
    m_ui->LabelWaiting->setText(QString::number(m_totals->waiting));
    m_ui->LabelDeposits->setText(Money::grouped(m_totals->deposits) + QStringLiteral(" تومان"));
    m_ui->LabelFinalCharges->setText(Money::grouped(m_totals->finalCharges) + QStringLiteral(" تومان"));
    // The note is added only when some amounts were left out. clearFigures() at the start has
    // already restored the plain text, so the note never appears twice.
    if (m_totals->amountsLeftOut > 0) {
        // "N stored amounts are no number and were left out of the sums."
        m_ui->LabelExplanation->setText(m_explanation + QStringLiteral("\n%1 مبلغ ثبت شده عدد نیست و در جمع نیامده است.")
                                                              .arg(m_totals->amountsLeftOut));
    }
    return true;
}

void DayTotalsWindow::clearFigures()
{
    m_totals.reset();
    for (QLabel* figure : {m_ui->LabelTakenIn, m_ui->LabelDelivered, m_ui->LabelReady, m_ui->LabelWaiting,
                           m_ui->LabelDeposits, m_ui->LabelFinalCharges})
        figure->clear();
    m_ui->LabelExplanation->setText(m_explanation);
}

void DayTotalsWindow::toggleCalendar(SolarMonthCalendar* calendar, QLineEdit* edit)
{
    // Only one calendar is open at a time: the other one is hidden first.
    for (SolarMonthCalendar* other : {m_ui->SolarMonthCalendarFrom, m_ui->SolarMonthCalendarTo}) {
        if (other != calendar)
            other->hide();
    }
    // A second press on the same button closes its calendar.
    if (calendar->isVisible()) {
        calendar->hide();
        return;
    }
    // The calendar opens at the day in its field when that text is a date; otherwise it keeps its
    // own current date.
    const QDate shown = SolarDate::fromText(edit->text());
    if (shown.isValid())
        calendar->setCurrentDate(shown);
    calendar->show();
    calendar->raise();
}

ListPrintData DayTotalsWindow::printData() const
{
    ListPrintData data;
    // Without totals the data is empty; print() makes sure totals exist before it asks for it.
    if (!m_totals)
        return data;
    data.values = {{QStringLiteral("from"), SolarDate::toText(m_totals->from)},
                   {QStringLiteral("to"), SolarDate::toText(m_totals->to)},
                   {QStringLiteral("takenIn"), QString::number(m_totals->takenIn)},
                   {QStringLiteral("delivered"), QString::number(m_totals->delivered)},
                   {QStringLiteral("ready"), QString::number(m_totals->ready)},
                   {QStringLiteral("waiting"), QString::number(m_totals->waiting)},
                   {QStringLiteral("deposits"), Money::grouped(m_totals->deposits)},
                   {QStringLiteral("finalCharges"), Money::grouped(m_totals->finalCharges)}};
    // The printed stamp is the clock's now, as a Solar date text and a 24-hour time, for example
    // "1403/12/30 14:05".
    const QDateTime now = windows().clock().now();
    data.values.insert(QStringLiteral("printed"),
                       SolarDate::toText(now.date()) + QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm")));
    return data;
}

void DayTotalsWindow::print()
{
    // The figures printed are those on screen, for the dates on screen.
    if (!m_totals && !showTotals())
        return;
    ListPrintData data = printData();
    data.settings = StoredRows::readNamed(windows().data().connectionName(), SettingsRow::statement()).value(0);
    // One date names the file when both dates are equal; otherwise it is "from_to". Slashes then
    // become hyphens, so 1403/12/01 to 1403/12/30 gives a name ending in
    // 1403-12-01_1403-12-30.pdf.
    const QString range = data.values.value(QStringLiteral("from")).toString() == data.values.value(QStringLiteral("to")).toString()
                              ? data.values.value(QStringLiteral("from")).toString()
                              : data.values.value(QStringLiteral("from")).toString() + QLatin1Char('_')
                                    + data.values.value(QStringLiteral("to")).toString();
    SheetPreviewDialog::showDocument(this, ListPrinter::job(ListTemplate::named(QStringLiteral("dayTotals")), data),
                                     {QStringLiteral("جمع روز"),
                                      QStringLiteral("جمع-روز-%1.pdf").arg(QString(range).replace(QLatin1Char('/'), QLatin1Char('-'))),
                                      windows().data().databasePath()});
}

} // namespace orv
