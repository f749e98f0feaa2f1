#include "gui/receipt/ReceiptWindow.h"

#include "ui_ReceiptWindow.h"

#include "core/counter/ReceiptLookup.h"
#include "core/data/DataError.h"
#include "core/data/DataSource.h"
#include "core/data/SharedData.h"
#include "core/data/TableDataSet.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/ProgramWindows.h"
#include "gui/app/Prompts.h"
#include "gui/counter/CustomerHistoryWindow.h"
#include "gui/register/MainWindow.h"
#include "gui/receipt/PrintPreview.h"
#include "gui/settings/ListWindow.h"
#include "report/ReceiptPrintSource.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QMenu>

namespace orv {

ReceiptWindow::ReceiptWindow(ProgramWindows& windows, QWidget* parent)
    : ProgramWindow(windows, parent),
      m_ui(std::make_unique<Ui::ReceiptWindow>()),
      m_printSource(new ReceiptPrintSource(windows.data().connectionName(), this)),
      m_statusMenu(new QMenu(this))
{
    m_ui->setupUi(this);
    setWindowTitle(QStringLiteral("ثبت و ویرایش اطلاعات"));
    placeAt(390, 110, 646, 541);
    keepCaptionDirections(); // the A4 print button and the two arrows read left to right
    m_ui->SolarMonthCalendar1->setClock(windows.clock());
    m_ui->SolarMonthCalendar2->setClock(windows.clock());
    bindControls();
    setUpStatusMenu();
    connectCommands();
    connectPrintCommands();
    try {
        // The print commands' settings and receipt queries; the colour list reads the colours, which the
        // main window has normally opened already.
        windows.data().ensureConnected();
        m_printSource->open();
        windows.data().colors()->open();
    } catch (const DataError& error) {
        ErrorReport::show(error);
    }
}

ReceiptWindow::~ReceiptWindow() = default;

const QStringList& ReceiptWindow::statusTexts()
{
    static const QStringList texts{
        QStringLiteral("درحال انجام"),   QStringLiteral("درحال تعمیر"), QStringLiteral("منتظر قطعه"),
        QStringLiteral("غیرقابل تعمیر"), QStringLiteral("آماده"),       QStringLiteral("تحویل شده"),
    };
    return texts;
}

void ReceiptWindow::bindControls()
{
    DataSource* source = windows().data().receiptsSource();
    const QList<std::pair<DBEdit*, const char*>> edits{
        {m_ui->DBEdit1, "ResidNum"},     {m_ui->DBEdit2, "moshtariname"}, {m_ui->DBEdit3, "MoshtariAddress"},
        {m_ui->DBEdit4, "moshtariTel"},  {m_ui->DBEdit5, "partCompany"},  {m_ui->DBEdit19, "partModel"},
        {m_ui->DBEdit6, "partcolor"},    {m_ui->DBEdit7, "PartSN"},       {m_ui->DBEdit8, "datein"},
        {m_ui->DBEdit9, "dateout"},      {m_ui->DBEdit10, "guaranty"},    {m_ui->DBEdit20, "Problems"},
        {m_ui->DBEdit11, "minprice"},    {m_ui->DBEdit12, "prepay"},      {m_ui->DBEdit13, "molhaghat"},
        {m_ui->DBEdit14, "servicer"},    {m_ui->DBEdit22, "PlaceName"},   {m_ui->DBEdit15, "ghataat"},
        {m_ui->DBEdit16, "ghatatprice"}, {m_ui->DBEdit17, "totalprice"},  {m_ui->DBEdit18, "statuss"},
    };
    for (const auto& [edit, field] : edits)
        edit->bind(source, QString::fromLatin1(field));
    m_ui->DBMemo1->bind(source, QStringLiteral("tozih"));
    // Dates are stored with ASCII digits whatever the keyboard.
    m_ui->DBEdit8->setAsciiDigits(true);
    m_ui->DBEdit9->setAsciiDigits(true);

    m_ui->DBNavigator1->setDataSource(source);
    m_ui->DBNavigator1->setVisibleButtons({DBNavigator::First, DBNavigator::Prior, DBNavigator::Next,
                                           DBNavigator::Last, DBNavigator::Delete, DBNavigator::Edit,
                                           DBNavigator::Post, DBNavigator::Cancel, DBNavigator::Refresh});

    m_ui->DBLookupComboBox1->setListSource(windows().data().colors(), QStringLiteral("ColorName"));
    m_ui->DBLookupComboBox2->setListSource(windows().data().models(), QStringLiteral("ModelName"));
}

void ReceiptWindow::setUpStatusMenu()
{
    m_statusMenu->setObjectName(QStringLiteral("PopupMenu1"));
    const QStringList& texts = statusTexts();
    for (int i = 0; i < texts.size(); ++i) {
        QAction* item = m_statusMenu->addAction(texts[i]);
        item->setObjectName(QStringLiteral("N%1").arg(i + 1));
        const QString status = texts[i];
        connect(item, &QAction::triggered, this, [this, status] { chooseStatus(status); });
        m_statusItems << item;
    }
    connect(m_ui->DBEdit18, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        m_statusMenu->popup(m_ui->DBEdit18->mapToGlobal(at));
    });
}

void ReceiptWindow::connectCommands()
{
    connect(m_ui->ButtonAddNew, &QPushButton::clicked, this, &ReceiptWindow::newEntry);
    connect(m_ui->ButtonSave, &QPushButton::clicked, this, &ReceiptWindow::save);
    connect(m_ui->ButtonCancel, &QPushButton::clicked, this, &ReceiptWindow::cancelChanges);
    connect(m_ui->ButtonBack, &QPushButton::clicked, this, &ReceiptWindow::goBack);

    m_ui->DBEdit8->installEventFilter(this);
    m_ui->DBEdit9->installEventFilter(this);
    connect(m_ui->SolarMonthCalendar1, &SolarMonthCalendar::dayClicked, this,
            [this] { dayPicked(m_ui->SolarMonthCalendar1, m_ui->DBEdit8); });
    connect(m_ui->SolarMonthCalendar2, &SolarMonthCalendar::dayClicked, this,
            [this] { dayPicked(m_ui->SolarMonthCalendar2, m_ui->DBEdit9); });

    connect(receipts(), &DataSet::stateChanged, this, [this](DataSet::State state) {
        if (state == DataSet::State::Insert)
            ++m_newReceipts;
    });
    connect(m_ui->DBLookupComboBox1, &DBLookupComboBox::chosen, this, &ReceiptWindow::colourChosen);
    connect(m_ui->DBLookupComboBox1, &DBLookupComboBox::entered, this, &ReceiptWindow::colourListEntered);
    connect(m_ui->DBLookupComboBox2, &DBLookupComboBox::chosen, this, &ReceiptWindow::modelChosen);

    // The list windows open over this one, which stays shown and usable.
    connect(m_ui->Button5, &QPushButton::clicked, this, [this] { windows().colors()->show(); });
    connect(m_ui->Button6, &QPushButton::clicked, this, [this] { windows().models()->show(); });

    // The customer's other receipts, by the telephone number the window shows (typed and not saved too).
    connect(m_ui->ButtonHistory, &QPushButton::clicked, this, [this] {
        const qlonglong shown = ReceiptLookup::numberOf(receiptNumberText()).value_or(0); // none while new
        windows().customerHistory()->showFor(m_ui->DBEdit4->text(), shown, this);
    });
}

void ReceiptWindow::connectPrintCommands()
{
    connect(m_ui->ButtonPrint, &QPushButton::clicked, this, [this] { print(ReceiptForm::A5Single); });
    connect(m_ui->Button1, &QPushButton::clicked, this, [this] { print(ReceiptForm::A4TwoCopies); });
    connect(m_ui->Button2, &QPushButton::clicked, this, [this] { print(ReceiptForm::A5TwoCopies); });

    auto* more = new QMenu(m_ui->ButtonMorePrints);
    more->setObjectName(QStringLiteral("MorePrintsMenu"));
    const auto add = [this, more](const char* name, const QString& text, ReceiptForm form) {
        QAction* action = more->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, form] { print(form); });
        return action;
    };
    // "Print the device's label (50 x 25 mm)", "Print the receipt on an 80 mm roll"
    m_printLabel = add("ActionPrintLabel", QStringLiteral("چاپ برچسب دستگاه (۵۰×۲۵ میلی‌متر)"), ReceiptForm::DeviceLabel);
    m_printThermal = add("ActionPrintThermal", QStringLiteral("چاپ رسید روی رول ۸۰ میلی‌متری (چاپگر حرارتی)"),
                         ReceiptForm::ThermalReceipt);
    m_ui->ButtonMorePrints->setMenu(more);
}

void ReceiptWindow::print(ReceiptForm form)
{
    // Reads the settings row again and the stored receipt by the number in the number box; a receipt not
    // saved yet has no number and is refused with a message (the error report).
    const ReceiptPrintData data = m_printSource->load(receiptNumberText());
    PrintPreview::show(this, form, data, windows().data().databasePath());
}

TableDataSet* ReceiptWindow::receipts() const
{
    return windows().data().receipts();
}

bool ReceiptWindow::requestEdit()
{
    return windows().data().receiptsSource()->requestEdit();
}

QString ReceiptWindow::receiptNumberText() const
{
    return m_ui->DBEdit1->text();
}

void ReceiptWindow::newEntry()
{
    receipts()->insert(); // settles a pending receipt first; an error there ends the command
    m_ui->DBEdit6->hide();
    // The list is the only colour shown now: it shows no colour until one is chosen for this receipt,
    // never the last one chosen for another.
    m_ui->DBLookupComboBox1->clearChoice();
    m_ui->DBLookupComboBox1->show();
    // Filled in by the program: stored with the receipt, dropped if it is cancelled, and not reason enough
    // to store a receipt the clerk left without typing or choosing anything.
    TableDataSet* table = receipts();
    table->fillIn(QStringLiteral("datein"), m_ui->SolarMonthCalendar1->outDate());
    table->fillIn(QStringLiteral("dateout"), m_ui->SolarMonthCalendar2->outDate());
    table->fillIn(QStringLiteral("statuss"), statusTexts().first());
}

void ReceiptWindow::showColourEdit()
{
    m_ui->DBEdit6->show();
}

void ReceiptWindow::save()
{
    TableDataSet* table = receipts();
    if (!table->isEditing())
        return; // a browsing receipt has nothing to store
    try {
        table->post(); // updates the row from every control first
    } catch (const DataError& error) {
        // The receipt stays editing or inserting with the typed texts, and the user is told.
        ErrorReport::show(error);
    }
}

void ReceiptWindow::closeEvent(QCloseEvent* event)
{
    if (receipts()->saveFailed()) {
        event->ignore();
        // "This receipt's change is not stored. Press «ذخیره» to try again, or «لغو تغییرات» to drop it."
        Prompts::inform(this, QStringLiteral("تغییر این رسید ذخیره نشده است. برای ذخیره دوباره «ذخیره» را بزنید "
                                             "یا با «لغو تغییرات» آن را کنار بگذارید."));
        return;
    }
    ProgramWindow::closeEvent(event);
}

void ReceiptWindow::cancelChanges()
{
    receipts()->cancel();
}

void ReceiptWindow::goBack()
{
    cancelChanges();
    windows().main()->actionShowAll()->trigger();
    close();
}

void ReceiptWindow::chooseStatus(const QString& status)
{
    if (requestEdit())
        m_ui->DBEdit18->putText(status);
}

bool ReceiptWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool dateEdit = watched == m_ui->DBEdit8 || watched == m_ui->DBEdit9;
    if (dateEdit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // Another window or a menu taking the focus for a while neither leaves the edit nor, when the focus
        // comes back to it, enters it again.
        const bool windowSwitch = focus->reason() == Qt::ActiveWindowFocusReason
                               || focus->reason() == Qt::PopupFocusReason;
        if (event->type() == QEvent::FocusOut) {
            m_keptFocus = windowSwitch ? watched : nullptr;
            if (!windowSwitch)
                hideCalendars();
        } else {
            const bool returning = windowSwitch && m_keptFocus == watched;
            m_keptFocus = nullptr;
            if (!returning)
                dateEditEntered(watched == m_ui->DBEdit8 ? m_ui->SolarMonthCalendar1 : m_ui->SolarMonthCalendar2);
        }
    }
    return ProgramWindow::eventFilter(watched, event);
}

void ReceiptWindow::dateEditEntered(SolarMonthCalendar* calendar)
{
    if (calendar == m_ui->SolarMonthCalendar2)
        m_ui->SolarMonthCalendar1->hide();
    calendar->setVisible(!calendar->isVisible());
}

void ReceiptWindow::hideCalendars()
{
    m_ui->SolarMonthCalendar1->hide();
    m_ui->SolarMonthCalendar2->hide();
}

void ReceiptWindow::dayPicked(SolarMonthCalendar* calendar, DBEdit* dateEdit)
{
    if (requestEdit())
        dateEdit->putText(calendar->outDate());
}

QVariant ReceiptWindow::currentReceipt() const
{
    const TableDataSet* table = receipts();
    if (table->state() == DataSet::State::Insert)
        return QStringLiteral("new %1").arg(m_newReceipts);
    if (!table->isActive() || table->isEmpty())
        return {};
    return table->value(QStringLiteral("ResidNum"));
}

void ReceiptWindow::colourChosen()
{
    const bool editing = requestEdit();
    m_colourChosenFor = currentReceipt();
    if (editing)
        m_ui->DBEdit6->putText(m_ui->DBLookupComboBox1->shownText());
}

void ReceiptWindow::colourListEntered()
{
    // Tabbing through the list copies its colour (no edit request), but only a colour chosen for the
    // receipt now shown: the list keeps its last choice from receipt to receipt, and that must never
    // replace another customer's colour. Otherwise the colour field keeps its text.
    const QVariant receipt = currentReceipt();
    if (!receipt.isValid() || receipt != m_colourChosenFor)
        return;
    m_ui->DBEdit6->putText(m_ui->DBLookupComboBox1->shownText());
}

void ReceiptWindow::modelChosen()
{
    DBEdit* model = m_ui->DBEdit19;
    const QString name = m_ui->DBLookupComboBox2->shownText();
    // A name that would not fit is refused whole; the model text is never cut.
    if (model->text().size() + name.size() > model->maxLength()) {
        QApplication::beep();
        return;
    }
    if (requestEdit())
        model->putText(model->text() + name);
}

} // namespace orv
