/*
 * Builds the call list window: each refresh reads the entries for the program clock's today
 * through the shared data connection and keeps them in m_entries. From those entries it builds the
 * grid rows, the workbook rows and the keyed print data. captions() and rowTexts() share one
 * column order, since the grid headings and the exported header are taken from captions() and the
 * rows are matched to them by position. Printing and export use the entries already read and do
 * not read them again. A double-click on a row hands its receipt number to the main window, and
 * this window hides only when that receipt opens.
 */
#include "gui/counter/CallListWindow.h"

#include "ui_CallListWindow.h"

#include "core/calendar/Clock.h"
#include "core/calendar/SolarDate.h"
#include "core/counter/StoredRows.h"
#include "core/data/SettingsRow.h"
#include "core/data/SharedData.h"
#include "core/export/ListRowSource.h"
#include "core/export/WorkbookExport.h"
#include "core/text/LeftToRight.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/ProgramWindows.h"
#include "gui/app/Prompts.h"
#include "gui/app/SaveFileDialog.h"
#include "gui/print/SheetPreviewDialog.h"
#include "gui/register/MainWindow.h"
#include "report/ListPrinter.h"

#include <QDir>
#include <QStandardPaths>

namespace orv {

namespace {

// Company and model are each trimmed, joined with a space, and the result trimmed again so a
// missing part leaves no stray space: company "" and model "X1" give " X1" and then "X1".
QString deviceOf(const CallList::Entry& entry)
{
    return QStringList{entry.company.trimmed(), entry.model.trimmed()}.join(QLatin1Char(' ')).trimmed();
}

} // namespace

CallListWindow::CallListWindow(ProgramWindows& windows, QWidget* parent)
    : ProgramWindow(windows, parent), m_ui(std::make_unique<Ui::CallListWindow>())
{
    m_ui->setupUi(this);
    placeAt(342, 110, width(), height());
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    // The grid headings come from captions(), the same list the workbook export writes as its
    // header row, and the indices below expect its eight entries.
    const QStringList texts = captions();
    // Name, device and place are right-aligned with AlignAbsolute, so their right edge stays on
    // the right whatever the layout direction; numbers and dates are centred.
    m_ui->ListGrid->setColumns({{texts[0], 70, centre},
                                {texts[1], 130, right},
                                {texts[2], 140, centre},
                                {texts[3], 126, right},
                                {texts[4], 76, centre},
                                {texts[5], 76, centre},
                                {texts[6], 64, centre},
                                {texts[7], 60, right}});
    // receiptChosen carries the receipt number stored on the double-clicked row.
    connect(m_ui->ListGrid, &ListTable::receiptChosen, this, &CallListWindow::openReceipt);
    connect(m_ui->ButtonRefresh, &QPushButton::clicked, this, &CallListWindow::refresh);
    connect(m_ui->ButtonPrint, &QPushButton::clicked, this, &CallListWindow::print);
    connect(m_ui->ButtonExport, &QPushButton::clicked, this, &CallListWindow::exportWorkbook);
    connect(m_ui->ButtonBack, &QPushButton::clicked, this, &QWidget::close);
}

CallListWindow::~CallListWindow() = default;

QStringList CallListWindow::captions()
{
    return {QStringLiteral("شماره رسید"),  QStringLiteral("نام مشتری"),   QStringLiteral("تلفن و همراه"),
            QStringLiteral("دستگاه"),      QStringLiteral("تاریخ ورود"),  QStringLiteral("تاریخ تحویل"),
            QStringLiteral("روز انتظار"),  QStringLiteral("محل نگهداری")};
}

void CallListWindow::showList()
{
    // refresh() runs on every opening, so the list shown is read anew rather than kept from an
    // earlier opening.
    show();
    refresh();
}

void CallListWindow::refresh()
{
    // An empty list first: a failed read never leaves an earlier list on screen as if it were today's.
    m_entries.clear();
    m_ui->ListGrid->setRows({});
    m_ui->LabelCount->clear();
    // The read goes through the named connection, so that connection is made sure of first.
    windows().data().ensureConnected();
    // The date handed to the read comes from the clock held by ProgramWindows, not from the
    // machine, so that clock decides which day the list is for.
    m_entries = CallList::read(windows().data().connectionName(), windows().clock().today());
    QList<std::pair<qlonglong, QStringList>> rows;
    // rowTexts() yields one text list per entry in m_entries order, so texts[i] belongs to
    // m_entries[i]; each grid row pairs it with that entry's number for the double-click.
    const QList<QStringList> texts = rowTexts();
    for (int i = 0; i < m_entries.size(); ++i)
        rows.append({m_entries[i].number, texts[i]});
    m_ui->ListGrid->setRows(rows);
    m_ui->LabelCount->setText(m_entries.isEmpty() ? QStringLiteral("هیچ دستگاه آماده‌ای در انتظار مشتری نیست")
                                                  : QStringLiteral("%1 دستگاه").arg(m_entries.size()));
}

QList<QStringList> CallListWindow::rowTexts() const
{
    QList<QStringList> rows;
    for (const CallList::Entry& entry : m_entries) {
        // The order here must match captions(). A negative daysWaiting gives an empty cell rather
        // than a number: -1 shows "", 3 shows "3".
        rows << QStringList{QString::number(entry.number),
                            entry.name,
                            entry.telephone,
                            deviceOf(entry),
                            entry.dateIn,
                            entry.dateOut,
                            entry.daysWaiting < 0 ? QString() : QString::number(entry.daysWaiting),
                            entry.place};
    }
    return rows;
}

QString CallListWindow::todayText() const
{
    return SolarDate::toText(windows().clock().today());
}

ListPrintData CallListWindow::printData() const
{
    // Keyed values for the "callList" template: today and the count once, then one map per entry.
    // dateIn is left out, and negative waits are emptied as in rowTexts().
    ListPrintData data;
    data.values.insert(QStringLiteral("today"), todayText());
    data.values.insert(QStringLiteral("count"), QString::number(m_entries.size()));
    for (const CallList::Entry& entry : m_entries) {
        data.rows << QVariantMap{{QStringLiteral("number"), QString::number(entry.number)},
                                 {QStringLiteral("name"), entry.name},
                                 {QStringLiteral("telephone"), entry.telephone},
                                 {QStringLiteral("device"), deviceOf(entry)},
                                 {QStringLiteral("dateOut"), entry.dateOut},
                                 {QStringLiteral("daysWaiting"),
                                  entry.daysWaiting < 0 ? QString() : QString::number(entry.daysWaiting)},
                                 {QStringLiteral("place"), entry.place}};
    }
    return data;
}

void CallListWindow::print()
{
    // With no entries nothing is previewed; the user is told instead.
    if (m_entries.isEmpty()) {
        Prompts::inform(this, QStringLiteral("فهرست خالی است؛ چیزی برای چاپ نیست."));
        return;
    }
    ListPrintData data = printData();
    // The settings are the first row the settings statement reads; value(0) gives an empty row
    // when none is read.
    data.settings = StoredRows::readNamed(windows().data().connectionName(), SettingsRow::statement()).value(0);
    // The suggested PDF name ends in today's date with each slash made a hyphen, since a file name
    // cannot hold a slash: 1403/12/30 gives a name ending in 1403-12-30.pdf.
    SheetPreviewDialog::showDocument(this, ListPrinter::job(ListTemplate::named(QStringLiteral("callList")), data),
                                     {QStringLiteral("فهرست تماس"),
                                      QStringLiteral("فهرست-تماس-%1.pdf").arg(todayText().replace(QLatin1Char('/'), QLatin1Char('-'))),
                                      windows().data().databasePath()});
}

void CallListWindow::exportWorkbook()
{
    // "Excel workbook"; the refusals begin "The Excel file was not made".
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the platform gives no documents folder, the suggested file goes in the home folder.
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString suggested = folder + QStringLiteral("/فهرست-تماس-%1.xlsx").arg(todayText().replace(QLatin1Char('/'), QLatin1Char('-')));
    const QString path = SaveFileDialog::ask(this, {QStringLiteral("خروجی اکسل"), suggested,
                                                    LeftToRight::fileFilter(QStringLiteral("کارپوشه اکسل"), QStringLiteral("*.xlsx")),
                                                    QStringLiteral("xlsx"), windows().data().databasePath(),
                                                    QStringLiteral("فایل اکسل ساخته نشد")});
    // An empty path means no file was chosen, and nothing is written.
    if (path.isEmpty())
        return;
    // The workbook gets the same texts as the grid, under captions() as its header.
    ListRowSource rows(rowTexts());
    QString error;
    // The writer's error text is shown after the fixed first line, and no count message follows.
    if (!WorkbookExport::write(path, captions(), rows, &error)) {
        ErrorReport::show(QStringLiteral("فایل اکسل ساخته نشد.\n") + error);
        return;
    }
    // "N devices were written to the file PATH."
    Prompts::inform(this, QStringLiteral("%1 دستگاه در فایل %2 ذخیره شد.")
                              .arg(m_entries.size())
                              .arg(LeftToRight::isolate(QDir::toNativeSeparators(path))));
}

// Called with the number of the row the user double-clicked.
void CallListWindow::openReceipt(qlonglong number)
{
    // The receipt window takes this window's place; closing it leads back to the main window.
    if (windows().main()->openReceipt(number, this))
        hide();
}

} // namespace orv
