#include "gui/backup/BackupWindow.h"

#include "ui_BackupWindow.h"

#include "core/backup/DailyBackup.h"
#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseRestore.h"
#include "core/calendar/Clock.h"
#include "core/calendar/SolarDate.h"
#include "core/data/DataError.h"
#include "core/data/PersianText.h"
#include "core/data/SettingsRow.h"
#include "core/data/TableDataSet.h"
#include "core/data/ServerAddress.h"
#include "core/data/SharedData.h"
#include "core/text/LeftToRight.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/ProgramWindows.h"
#include "gui/app/Prompts.h"
#include "gui/progress/ProgressDialog.h"
#include "gui/register/MainWindow.h"
#include "gui/settings/PrintSettingsWindow.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>

namespace orv {

namespace {

constexpr int kFileItemHeight = 13;
const QStringList kBackupFiles{QStringLiteral("*.db")};
constexpr int kFolderRole = Qt::UserRole;

QString absoluteFolder(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// A root ("/", "C:/") is its own parent.
QString parentOf(const QString& folder)
{
    QDir dir(folder);
    return dir.cdUp() ? QDir::cleanPath(dir.absolutePath()) : folder;
}

} // namespace

BackupWindow::BackupWindow(ProgramWindows& windows, QWidget* parent)
    : ProgramWindow(windows, parent), m_ui(std::make_unique<Ui::BackupWindow>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("پشتیبان گیری"));
    placeAt(537, 274, 343, 226);

    m_ui->FileListBox1->setUniformItemSizes(true);
    m_ui->DriveComboBox1->view()->setMinimumWidth(180); // volume names are often longer than the selector
    // Long names are shortened in the middle; the whole path shows as the entry's tip.
    for (QListWidget* list : {m_ui->DirectoryListBox1, m_ui->FileListBox1}) {
        list->setTextElideMode(Qt::ElideMiddle);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setIconSize(QSize(16, 16));
    }
    m_ui->Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The designed hint (rename a backup and copy it into the program's folder) restores nothing where the
    // database is not there; the hint says how to restore this database.
    showInLabel(restoreAdvice(windows.data().databasePath()));

    connect(m_ui->DriveComboBox1, &QComboBox::currentIndexChanged, this, &BackupWindow::driveChanged);
    connect(m_ui->DirectoryListBox1, &QListWidget::itemActivated, this, &BackupWindow::folderActivated);
    connect(m_ui->Button1, &QPushButton::clicked, this, &BackupWindow::backUp);
    connect(m_ui->ButtonRestore, &QPushButton::clicked, this, &BackupWindow::restoreChosen);

    // The first opening shows the process's current folder.
    readPlaces();
    setCurrentFolder(QDir::currentPath());
}

BackupWindow::~BackupWindow() = default;

void BackupWindow::showEvent(QShowEvent* event)
{
    // A USB stick may have come or gone since the last opening.
    readPlaces();
    if (!QFileInfo(m_folder).isDir())
        setCurrentFolder(m_folder);
    else
        selectPlaceOf(m_folder);
    ProgramWindow::showEvent(event);
}

void BackupWindow::readPlaces()
{
    m_places = BackupPlaces::list(DailyBackup::folderFor(windows().data().databasePath()));
    QComboBox* drives = m_ui->DriveComboBox1;
    const QSignalBlocker quiet(drives);
    drives->clear();
    for (const BackupPlaces::Place& place : std::as_const(m_places)) {
        const QStyle::StandardPixmap icon = place.kind == BackupPlaces::Kind::Home    ? QStyle::SP_DirHomeIcon
                                          : place.kind == BackupPlaces::Kind::Daily ? QStyle::SP_DirIcon
                                                                                    : QStyle::SP_DriveHDIcon;
        // A drive's or volume's name ("c: [System]") reads left to right in the right-to-left list.
        const bool named = place.kind == BackupPlaces::Kind::Root || place.kind == BackupPlaces::Kind::Volume;
        drives->addItem(style()->standardIcon(icon), named ? LeftToRight::isolate(place.name) : place.name, place.root);
        drives->setItemData(drives->count() - 1, place.root, Qt::ToolTipRole);
    }
    selectPlaceOf(m_folder);
}

void BackupWindow::selectPlaceOf(const QString& folder)
{
    const int place = BackupPlaces::placeOf(m_places, folder);
    const QSignalBlocker quiet(m_ui->DriveComboBox1);
    m_ui->DriveComboBox1->setCurrentIndex(place);
    m_ui->DriveComboBox1->setToolTip(place < 0 ? QString() : m_places[place].root);
}

void BackupWindow::driveChanged(int index)
{
    if (index < 0 || index >= m_places.size())
        return;
    const QString root = m_places[index].root;
    m_ui->DriveComboBox1->setToolTip(QDir::toNativeSeparators(root));
    setCurrentFolder(m_placeFolders.value(root, root));
}

void BackupWindow::setCurrentFolder(const QString& folder)
{
    // A folder that is gone (a stick pulled out) gives way to the nearest one still there.
    QString target = absoluteFolder(folder);
    while (!QFileInfo(target).isDir() && !QDir(target).isRoot())
        target = parentOf(target);
    m_folder = target;
    selectPlaceOf(m_folder);
    const int place = m_ui->DriveComboBox1->currentIndex();
    if (place >= 0)
        m_placeFolders.insert(m_places[place].root, m_folder);
    fillFolderList();
    folderChanged();
}

void BackupWindow::folderChanged()
{
    fillFileList();
}

void BackupWindow::fillFolderList()
{
    QListWidget* list = m_ui->DirectoryListBox1;
    list->clear();

    auto* here = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                     QDir(m_folder).isRoot() ? QDir::toNativeSeparators(m_folder)
                                                             : QFileInfo(m_folder).fileName());
    here->setData(kFolderRole, m_folder);
    here->setToolTip(QDir::toNativeSeparators(m_folder));
    QFont bold = list->font();
    bold.setBold(true);
    here->setFont(bold);
    list->addItem(here);

    const int place = m_ui->DriveComboBox1->currentIndex();
    const bool atPlaceRoot = QDir(m_folder).isRoot() || (place >= 0 && m_places[place].root == m_folder);
    if (!atPlaceRoot) {
        auto* up = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogToParent), parentEntry());
        up->setData(kFolderRole, parentOf(m_folder));
        up->setToolTip(QDir::toNativeSeparators(parentOf(m_folder)));
        list->addItem(up);
    }

    const QDir dir(m_folder);
    const QStringList folders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& name : folders) {
        auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirClosedIcon), name);
        item->setData(kFolderRole, dir.absoluteFilePath(name));
        item->setToolTip(QDir::toNativeSeparators(dir.absoluteFilePath(name)));
        list->addItem(item);
    }
    list->setCurrentRow(0);
}

void BackupWindow::folderActivated(QListWidgetItem* item)
{
    const QString folder = item ? item->data(kFolderRole).toString() : QString();
    if (!folder.isEmpty() && folder != m_folder)
        setCurrentFolder(folder);
}

void BackupWindow::fillFileList()
{
    QListWidget* list = m_ui->FileListBox1;
    list->clear();
    const QStringList files = QDir(m_folder).entryList(kBackupFiles, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        auto* item = new QListWidgetItem(name);
        item->setSizeHint(QSize(0, kFileItemHeight));
        item->setToolTip(name);
        list->addItem(item);
    }
    list->setEnabled(true);
}

QString BackupWindow::restoreAdvice(const QString& databasePath)
{
    if (ServerAddress::isServerUri(databasePath)) {
        // "On a server a backup is restored only into an empty database: connect the program to a new, empty
        // database of the server, choose the backup in the list and press «restore backup»."
        return QStringLiteral("روی سرور، پشتیبان فقط در یک پایگاه داده خالی بازگردانده می‌شود: برنامه را به یک "
                              "پایگاه داده تازه و خالی روی سرور وصل کنید، پشتیبان را در فهرست برگزینید و "
                              "«بازگرداندن پشتیبان» را بزنید.");
    }
    // "To restore, choose the backup in the list and press «restore backup»; the present data is backed up
    // first."
    return QStringLiteral("برای بازگرداندن، فایل پشتیبان را در فهرست برگزینید و «بازگرداندن پشتیبان» را بزنید؛ "
                          "پیش از آن از اطلاعات کنونی پشتیبان گرفته می‌شود.");
}

QString BackupWindow::restoreQuestion(const BackupContents& backup, int receiptsNow, const QString& keptFolder)
{
    const auto fa = [](const QString& text) { return PersianText::toPersianDigits(text); };
    const QDateTime made = backup.madeAt.toLocalTime();
    // "Put this backup in place of all the program's present data?"
    QString text = QStringLiteral("این پشتیبان به جای همه اطلاعات کنونی برنامه گذاشته شود؟\n\n");
    text += QStringLiteral("فایل پشتیبان: %1\n").arg(LeftToRight::isolate(QFileInfo(backup.path).fileName()));
    // "made on DATE at TIME"
    text += QStringLiteral("ساخته شده در: %1 ساعت %2\n")
                .arg(fa(SolarDate::toText(made.date())), fa(made.toString(QStringLiteral("HH:mm"))));
    // "receipts in it: N (the last: number M, date in D)"
    text += QStringLiteral("رسیدهای آن: %1").arg(fa(QString::number(backup.receipts)));
    if (backup.lastNumber > 0 && !backup.lastDateIn.isEmpty()) {
        text += QStringLiteral(" (آخرین رسید: شماره %1، تاریخ ورود %2)")
                    .arg(fa(QString::number(backup.lastNumber)), fa(backup.lastDateIn));
    } else if (backup.lastNumber > 0) {
        text += QStringLiteral(" (آخرین رسید: شماره %1)").arg(fa(QString::number(backup.lastNumber)));
    }
    // "The program holds N receipts now. Before restoring, the present data is backed up; what was entered
    // after this backup stays only there. Its folder: F"
    text += QStringLiteral("\n\nاکنون %1 رسید در برنامه هست. پیش از بازگرداندن، از اطلاعات کنونی پشتیبان "
                           "گرفته می‌شود؛ آنچه پس از این پشتیبان ثبت شده، تنها در آن پشتیبان می‌ماند. پوشه آن:\n%2")
                .arg(receiptsNow >= 0 ? fa(QString::number(receiptsNow)) : QStringLiteral("؟"),
                     LeftToRight::isolate(QDir::toNativeSeparators(keptFolder)));
    return text;
}

QList<TableDataSet*> BackupWindow::editedDataSets() const
{
    SharedData& data = windows().data();
    return {data.receipts(), data.colors(), data.models(), windows().printSettings()->settings()};
}

bool BackupWindow::restoreChosen()
{
    const QListWidgetItem* chosen = m_ui->FileListBox1->currentItem();
    if (!chosen) {
        // "First choose a backup file in the list of files."
        Prompts::inform(this, QStringLiteral("نخست یک فایل پشتیبان را در فهرست فایل‌ها برگزینید."));
        return false;
    }
    SharedData& data = windows().data();
    try {
        data.ensureConnected();
    } catch (const DataError& error) {
        ErrorReport::show(error);
        return false;
    }
    const QSqlDatabase live = QSqlDatabase::database(data.connectionName(), false);
    QString detail;
    if (const QString refused = DatabaseRestore::refusal(live, &detail); !refused.isEmpty()) {
        ErrorReport::show(refused, detail);
        return false;
    }
    DatabaseRestore restore(data.databasePath());
    QString error;
    {
        ProgressDialog progress(this, windowTitle(), QString());
        if (!restore.prepare(QDir(m_folder).filePath(chosen->text()), &progress, &error, &detail)) {
            if (!restore.wasCancelled())
                ErrorReport::show(error, detail);
            return false;
        }
    }
    QSqlQuery count(live);
    const int receiptsNow = count.exec(QStringLiteral("SELECT count(*) FROM PAZIRESH")) && count.next() ? count.value(0).toInt() : -1;
    count.finish();
    if (Prompts::ask(this, restoreQuestion(restore.contents(), receiptsNow, restore.folder()),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return false;

    // What the windows hold unsaved is saved first: it goes into the backup of the database as it is.
    try {
        for (TableDataSet* set : editedDataSets()) {
            if (set->isActive())
                set->checkBrowseMode();
        }
    } catch (const DataError& failure) {
        ErrorReport::show(failure);
        return false;
    }
    RestoreResult result;
    {
        ProgressDialog progress(this, windowTitle(), QString());
        result = restore.run(live, windows().clock().now(), &progress);
    }
    fillFolderList();
    fillFileList();
    if (result.cancelled)
        return false;
    if (!result.ok()) {
        ErrorReport::show(result.error, result.detail);
        return false;
    }
    rereadAfterRestore();
    // "The backup was restored: the program holds N receipts now. The data as it was before is kept in this
    // file: NAME, in the folder: FOLDER" (name and folder on lines of their own, each read whole)
    const QFileInfo kept(result.keptPath);
    QString done = QStringLiteral("پشتیبان بازگردانده شد: اکنون %1 رسید در برنامه هست.\nاطلاعات پیش از "
                                  "بازگرداندن در این فایل نگه داشته شد:\n%2\nدر پوشه:\n%3")
                       .arg(PersianText::toPersianDigits(QString::number(result.receipts)),
                            LeftToRight::isolate(kept.fileName()),
                            LeftToRight::isolate(QDir::toNativeSeparators(kept.absolutePath())));
    if (result.keptDamaged)
        done += QStringLiteral("\n(آن اطلاعات آسیب دیده بود.)"); // "(that data was damaged)"
    Prompts::inform(this, done);
    return true;
}

void BackupWindow::rereadAfterRestore()
{
    // Pending changes were saved before the restore; each data set now reads the restored rows.
    try {
        for (TableDataSet* set : editedDataSets()) {
            if (set->isActive())
                set->refresh();
        }
        TableDataSet* settings = windows().printSettings()->settings();
        if (settings->isActive())
            settings->locateKey(SettingsRow::id(settings->database()));
    } catch (const DataError& error) {
        ErrorReport::show(error);
    }
    windows().main()->actionShowAll()->trigger();
}

void BackupWindow::showInLabel(const QString& text, Qt::LayoutDirection direction)
{
    // Sized to its text; a text wider than the window wraps onto more lines instead of running off it.
    // A path alone reads left to right.
    QLabel* label = m_ui->Label1;
    label->setLayoutDirection(direction);
    label->setText(text);
    label->setWordWrap(false);
    const int widest = width() - label->x() - 4;
    if (label->sizeHint().width() <= widest) {
        label->resize(label->sizeHint());
        return;
    }
    label->setWordWrap(true);
    label->resize(widest, label->heightForWidth(widest));
}

QString BackupWindow::backUp()
{
    const QDateTime moment = windows().clock().now();
    const QString folder = m_folder;
    showInLabel(DatabaseBackup::targetPath(folder, moment), Qt::LeftToRight);

    SharedData& data = windows().data();
    try {
        data.ensureConnected();
    } catch (const DataError&) {
        // the backup below reports a connection that is not open
    }
    ProgressDialog progress(this, windowTitle(), QString());
    const BackupResult result =
        DatabaseBackup::run(QSqlDatabase::database(data.connectionName(), false), folder, moment, &progress);
    if (result.ok()) {
        showInLabel(result.path, Qt::LeftToRight); // another name when the plain one holds an older backup
        // The message's pieces stand closing words first: only a left-to-right line reads right from the
        // right ("the backup file in the path ... was saved correctly").
        Prompts::inform(this, DatabaseBackup::successMessage(result.path), Qt::LeftToRight);
    } else if (!result.cancelled) { // a cancelled backup wrote nothing and has nothing to say
        ErrorReport::show(result.error, result.detail);
    }

    // The new backup shows among the files; folders may have changed meanwhile.
    fillFolderList();
    fillFileList();
    return result.path;
}

} // namespace orv
