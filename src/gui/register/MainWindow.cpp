#include "gui/register/MainWindow.h"

#include "ui_MainWindow.h"

#include "core/backup/DailyBackup.h"
#include "core/backup/DatabaseBackup.h"
#include "core/calendar/Clock.h"
#include "core/counter/ReceiptLookup.h"
#include "core/data/DataError.h"
#include "core/data/DataSource.h"
#include "core/data/Database.h"
#include "core/data/QueryDataSet.h"
#include "core/data/SharedData.h"
#include "core/data/TableDataSet.h"
#include "gui/app/Application.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/ProgramWindows.h"
#include "gui/app/Prompts.h"
#include "gui/backup/BackupWindow.h"
#include "gui/counter/CallListWindow.h"
#include "gui/counter/DayTotalsWindow.h"
#include "gui/export/RegisterExporter.h"
#include "gui/progress/ProgressDialog.h"
#include "gui/receipt/ReceiptWindow.h"
#include "gui/register/BarcodeScanFilter.h"
#include "gui/settings/PrintSettingsWindow.h"
#include "OrvVersion.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSqlDatabase>
#include <QUrl>

namespace orv {

namespace {

// Widths of the register's 22 columns, in column order.
const QList<int> columnWidths{64, 90, 90, 80, 64, 64, 64, 80, 75, 75, 64, 120, 64, 64, 64, 64, 64, 64, 64, 64, 64, 90};

// A caption keeps its designed place; where the installed font sets it wider than its room, a smaller size of
// the same font makes it fit.
void fitCaption(QLabel* label)
{
    QFont font = label->font();
    const int room = label->contentsRect().width();
    while (QFontMetrics(font).horizontalAdvance(label->text()) > room && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

QString creditText()
{
    return QStringLiteral("ORV repair-counter register %1").arg(QStringLiteral(ORV_VERSION));
}

} // namespace

MainWindow::MainWindow(ProgramWindows& windows, QWidget* parent)
    : ProgramWindow(windows, parent),
      m_ui(std::make_unique<Ui::MainWindow>()),
      m_data(windows.data()),
      m_actionSearch(new QAction(this)),
      m_actionShowAll(new QAction(this)),
      m_actionShowRecord(new QAction(this)),
      m_scanFilter(new BarcodeScanFilter(this))
{
    m_ui->setupUi(this);
    m_actionSearch->setObjectName(QStringLiteral("ActionSearch"));
    m_actionShowAll->setObjectName(QStringLiteral("ActionShowAll"));
    m_actionShowRecord->setObjectName(QStringLiteral("ActionShowRecord"));
    placeAt(342, 110, kDesignedSize.width(), kDesignedSize.height());
    setMinimumSize(kDesignedSize);
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        m_designedGeometry.append({control, control->geometry()});
    for (QWidget* control : m_ui->Panel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        m_designedGeometry.append({control, control->geometry()});
    fitCaption(m_ui->Label2);
    m_ui->Label3->setText(creditText());
    m_ui->Label3->installEventFilter(this);
    m_ui->DBEdit1->bind(m_data.registerSource(), RegisterStatement::captions().first());
    setUpGrid();
    connectCommands();
    connectCounterCommands();
    formCreate();
}

MainWindow::~MainWindow() = default;

void MainWindow::formCreate()
{
    m_sortField = QStringLiteral("PAZIRESH.datein");
    m_sortOrder = QStringLiteral(" DESC");
    setWindowTitle(Application::programTitle());
    try {
        m_data.ensureConnected();
        m_data.receipts()->open();
        actionShowAllExecute();
        m_data.models()->open();
        m_data.colors()->open();
    } catch (const DataError& error) {
        ErrorReport::show(error);
    }
}

void MainWindow::setUpGrid()
{
    QList<DataSetTableModel::Column> columns;
    const QStringList& captions = RegisterStatement::captions();
    const QList<int> rightAligned{0, 12, 13, 17, 18}; // the number and the four amounts
    for (int i = 0; i < captions.size(); ++i) {
        DataSetTableModel::Column column{captions[i], captions[i], Qt::AlignVCenter};
        column.alignment |= rightAligned.contains(i) ? (Qt::AlignRight | Qt::AlignAbsolute) : Qt::AlignLeading;
        columns << column;
    }
    DBGrid* grid = m_ui->DBAdvGrid2;
    grid->setDataSource(m_data.registerSource());
    grid->setColumns(columns, columnWidths);
    QFont heading(QStringLiteral("Tahoma"));
    heading.setPixelSize(11);
    heading.setBold(true);
    QHeaderView* header = grid->horizontalHeader();
    header->setFont(heading);
    // A column is at least as wide as its heading needs in the bold heading type: no heading is cut.
    for (int i = 0; i < columnWidths.size(); ++i)
        grid->setColumnWidth(i, qMax(columnWidths[i], header->sectionSizeHint(i)));
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    ProgramWindow::resizeEvent(event);
    followSize();
}

void MainWindow::followSize()
{
    const int wider = qMax(0, width() - kDesignedSize.width());
    const int taller = qMax(0, height() - kDesignedSize.height());
    const QRect grid = m_ui->DBAdvGrid2->geometry();
    for (const auto& [control, designed] : m_designedGeometry) {
        if (control == m_ui->DBAdvGrid2)
            control->setGeometry(designed.adjusted(0, 0, wider, taller));
        else if (control == m_ui->Panel1)
            control->setGeometry(designed.adjusted(0, 0, wider, 0));
        else if (control == m_ui->ButtonCallList || control == m_ui->ButtonDayTotals)
            control->setGeometry(designed.translated(0, taller)); // the counter's row keeps to the left
        else if (control->parentWidget() == m_ui->Panel1 || designed.top() < grid.top())
            control->setGeometry(designed.translated(wider, 0));
        else
            control->setGeometry(designed.translated(wider, taller)); // under the grid
    }
}

void MainWindow::connectCommands()
{
    connect(m_actionSearch, &QAction::triggered, this, &MainWindow::actionSearchExecute);
    connect(m_actionShowAll, &QAction::triggered, this, &MainWindow::actionShowAllExecute);
    connect(m_actionShowRecord, &QAction::triggered, this, &MainWindow::actionShowRecordExecute);

    // The search text: every change runs the quick search.
    connect(m_ui->Edit1, &QLineEdit::textChanged, m_actionSearch, &QAction::trigger);

    // Search modes.
    connect(m_ui->RadioButton1, &QRadioButton::clicked, this, [this] { chooseSearchMode(true); });
    connect(m_ui->RadioButton2, &QRadioButton::clicked, this, [this] { chooseSearchMode(false); });
    connect(m_ui->RadioButton3, &QRadioButton::clicked, this, [this] { chooseSearchMode(false); });
    connect(m_ui->RadioButton4, &QRadioButton::clicked, this, [this] { chooseSearchMode(false); });

    // Sort columns only record the order for the next run.
    const QList<std::pair<QRadioButton*, const char*>> sortButtons{
        {m_ui->RadioButton5, "PAZIRESH.residnum"}, {m_ui->RadioButton6, "PAZIRESH.datein"},
        {m_ui->RadioButton7, "PAZIRESH.dateout"},  {m_ui->RadioButton8, "PAZIRESH.totalprice"},
        {m_ui->RadioButton9, "PAZIRESH.statuss"}};
    for (const auto& [button, field] : sortButtons) {
        const QString sortField = QString::fromLatin1(field);
        connect(button, &QRadioButton::clicked, this, [this, sortField] { m_sortField = sortField; });
    }
    // Directions run show-all at once.
    connect(m_ui->RadioButton10, &QRadioButton::clicked, this, [this] {
        m_sortOrder = QStringLiteral(" ASC");
        m_actionShowAll->trigger();
    });
    connect(m_ui->RadioButton11, &QRadioButton::clicked, this, [this] {
        m_sortOrder = QStringLiteral(" DESC");
        m_actionShowAll->trigger();
    });

    connect(m_ui->Button4, &QPushButton::clicked, m_actionShowAll, &QAction::trigger);
    connect(m_ui->Button5, &QPushButton::clicked, this, [this] {
        hide();
        windows().receipt()->show();
        windows().receipt()->newEntry();
    });
    connect(m_ui->Button3, &QPushButton::clicked, this, [this] {
        m_actionShowRecord->trigger();
        windows().receipt()->showColourEdit();
    });
    connect(m_ui->DBAdvGrid2, &QAbstractItemView::doubleClicked, m_actionShowRecord, &QAction::trigger);
    connect(m_ui->Button1, &QPushButton::clicked, this, [this] {
        hide();
        windows().printSettings()->show();
    });
    connect(m_ui->Button2, &QPushButton::clicked, this, [this] {
        windows().backup()->show();
        hide();
    });
    connect(m_ui->Button6, &QPushButton::clicked, this, [this] { RegisterExporter::run(this, m_data); });
}

void MainWindow::connectCounterCommands()
{
    connect(m_ui->ButtonCallList, &QPushButton::clicked, this, [this] {
        hide();
        windows().callList()->showList();
    });
    connect(m_ui->ButtonDayTotals, &QPushButton::clicked, this, [this] {
        hide();
        windows().dayTotals()->showToday();
    });
    // A scan reads the receipt's number whatever has the focus, except in the serial-number search,
    // where a scanned serial number is what the clerk is after.
    m_scanFilter->setExempt([this](QWidget* focus) { return focus == m_ui->Edit1 && m_ui->RadioButton4->isChecked(); });
    connect(m_scanFilter, &BarcodeScanFilter::scanned, this, &MainWindow::openScannedReceipt);
}

SearchMode MainWindow::searchMode() const
{
    if (m_ui->RadioButton1->isChecked())
        return SearchMode::ReceiptNumber;
    if (m_ui->RadioButton3->isChecked())
        return SearchMode::DeviceModel;
    if (m_ui->RadioButton4->isChecked())
        return SearchMode::SerialNumber;
    return SearchMode::CustomerName;
}

void MainWindow::run(const RegisterStatement::Statement& statement)
{
    QueryDataSet* query = m_data.registerQuery();
    query->close();
    m_data.ensureConnected();
    // A few screens of rows at first: a keystroke on a large register shows its first rows at once.
    query->setKeyedStatement(statement.keys, statement.values, RegisterStatement::rowSelect(),
                             RegisterStatement::keyColumn(), RegisterStatement::fields(), 200);
    query->open();
}

bool MainWindow::onServer() const
{
    return Database::isServer(QSqlDatabase::database(m_data.connectionName(), false));
}

void MainWindow::actionSearchExecute()
{
    if (const auto statement =
            RegisterStatement::search(searchMode(), m_ui->Edit1->text(), m_sortField, m_sortOrder, onServer()))
        run(*statement);
}

void MainWindow::actionShowAllExecute()
{
    m_ui->Edit1->clear(); // a change of the search text: runs the quick search first
    run(RegisterStatement::showAll(m_sortField, m_sortOrder, onServer()));
}

void MainWindow::chooseSearchMode(bool digitsOnly)
{
    m_ui->Edit1->clear();
    if (digitsOnly) {
        // Digits of any keyboard; typed or pasted, nothing else gets in.
        static const QRegularExpression digits(QStringLiteral("[0-9\u06F0-\u06F9\u0660-\u0669]*"));
        m_ui->Edit1->setValidator(new QRegularExpressionValidator(digits, m_ui->Edit1));
    } else {
        delete m_ui->Edit1->validator();
        m_ui->Edit1->setValidator(nullptr);
    }
    m_actionSearch->trigger();
}

void MainWindow::actionShowRecordExecute()
{
    const QString selected = m_ui->DBEdit1->text();
    if (selected.isEmpty()) {
        Prompts::inform(this, QStringLiteral("رسیدی انتخاب نشده است."));
        return;
    }
    showReceipt(selected.toLongLong(), selected);
}

void MainWindow::showReceipt(qlonglong number, const QString& numberText)
{
    hide();
    windows().receipt()->show();
    TableDataSet* receipts = m_data.receipts();
    receipts->checkBrowseMode(); // settles a pending change of the receipt window first
    if (!receipts->locateKey(number)) {
        receipts->refresh(); // saved meanwhile by another running copy?
        if (!receipts->locateKey(number)) {
            show();
            windows().receipt()->hide();
            Prompts::inform(this, QStringLiteral("رسید شماره %1 پیدا نشد.").arg(numberText));
        }
    }
}

bool MainWindow::openReceipt(qlonglong number, QWidget* asker)
{
    // Asked of the store first, so that a number it does not hold leaves the windows, the register and a
    // pending change of the receipt window as they were.
    m_data.ensureConnected();
    if (!ReceiptLookup::isStored(m_data.connectionName(), number)) {
        // "There is no receipt number N in this database."
        Prompts::inform(asker ? asker : this, QStringLiteral("رسید شماره %1 در این پایگاه داده نیست.").arg(number));
        return false;
    }
    showReceipt(number, QString::number(number));
    windows().receipt()->showColourEdit();
    return true;
}

void MainWindow::openScannedReceipt(const QString& digits)
{
    if (const std::optional<qlonglong> number = ReceiptLookup::numberOf(digits)) {
        openReceipt(*number);
        return;
    }
    // "The scanned code DIGITS is no receipt number."
    Prompts::inform(this, QStringLiteral("کد خوانده شده %1 شماره رسید نیست.").arg(digits));
}

bool MainWindow::settlePendingReceipt()
{
    TableDataSet* receipts = m_data.receipts();
    if (!receipts->isEditing())
        return true;
    try {
        receipts->updateRecord();
    } catch (const DataError& error) {
        ErrorReport::show(error);
        return false;
    }
    if (!receipts->isModified()) {
        receipts->cancel();
        return true;
    }
    const auto answer = Prompts::ask(this, QStringLiteral("تغییرات رسید جاری ذخیره نشده است. ذخیره شود؟"),
                                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                     QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Discard) {
        receipts->cancel();
        return true;
    }
    try {
        receipts->post();
    } catch (const DataError& error) {
        ErrorReport::show(error);
        return false;
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!settlePendingReceipt()) {
        event->ignore();
        return;
    }
    event->accept();
    makeDailyBackup();
    m_data.disconnectDatabase();
    QApplication::quit();
}

void MainWindow::makeDailyBackup()
{
    if (!m_data.isConnected())
        return; // nothing was open to lose
    const QSqlDatabase db = QSqlDatabase::database(m_data.connectionName(), false);
    const QString folder = DailyBackup::folderFor(m_data.databasePath());
    if (!Database::stillInPlace(db, nullptr)) {
        // The file was removed or replaced under the program: what it still has open exists nowhere else
        // once it closes, so it is copied now, whatever backups the day has.
        QDir().mkpath(folder);
        const BackupResult rescue = DatabaseBackup::run(db, folder, windows().clock().now());
        if (rescue.ok()) {
            // "The database file had been deleted or replaced; what this program had open was kept as: PATH"
            Prompts::inform(this, QStringLiteral("فایل پایگاه داده پاک یا جایگزین شده بود؛ آنچه این برنامه باز داشت "
                                                 "با این نام نگه داشته شد:\n") + rescue.path);
        } else {
            ErrorReport::show(rescue.error, rescue.detail);
        }
        return;
    }
    // Closing never waits without saying why: the day's backup shows its progress, and may be cancelled
    // (the next counter to close, or the next day, makes it then).
    ProgressDialog progress(this, QStringLiteral("پشتیبان گیری خودکار روزانه"), QStringLiteral("ردیف"));
    if (Database::isServer(db)) // the server may take a moment before the first row comes
        progress.announce(QStringLiteral("پشتیبان گیری روزانه از پایگاه داده روی سرور ..."));
    const BackupResult result = DailyBackup::run(db, folder, windows().clock().now(), &progress);
    progress.end();
    if (!result.ok() && !result.cancelled) {
        // "The automatic daily backup was not made." The program closes all the same.
        ErrorReport::show(QStringLiteral("پشتیبان گیری خودکار روزانه انجام نشد.\n") + result.error, result.detail);
    }
}

QUrl MainWindow::documentationUrl()
{
    // Beside the program in a folder of its own; in the shared data of an installed program.
    const QString beside = Database::programFolder() + QStringLiteral("orv-help.html");
    const QString installed = QDir::cleanPath(Database::programFolder() + QStringLiteral("../share/orv/orv-help.html"));
    return QUrl::fromLocalFile(QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside : installed);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->Label3 && event->type() == QEvent::MouseButtonRelease) {
        QDesktopServices::openUrl(documentationUrl()); // a failure to open says nothing
        return true;
    }
    return ProgramWindow::eventFilter(watched, event);
}

} // namespace orv
