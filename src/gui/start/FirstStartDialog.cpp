#include "gui/start/FirstStartDialog.h"

#include "ui_FirstStartDialog.h"

#include "core/data/Database.h"
#include "core/data/DatabaseChoice.h"
#include "core/import/MdbImporter.h"
#include "core/text/LeftToRight.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/Prompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace orv {

namespace {

QString chooseWithDialog(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QDir::homePath(), filter);
}

} // namespace

FirstStartDialog::FirstStartDialog(const QString& databasePath, const QString& oldFile, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::FirstStartDialog>()),
      m_path(databasePath),
      m_oldFile(oldFile),
      m_choose(chooseWithDialog)
{
    m_ui->setupUi(this);
    m_ui->LabelPath->setText(QDir::toNativeSeparators(m_path));
    connect(m_ui->ButtonNew, &QPushButton::clicked, this, &FirstStartDialog::makeNew);
    connect(m_ui->ButtonImport, &QPushButton::clicked, this, &FirstStartDialog::importOld);
    connect(m_ui->ButtonImportOther, &QPushButton::clicked, this, &FirstStartDialog::importOtherOld);
    connect(m_ui->ButtonOpen, &QPushButton::clicked, this, &FirstStartDialog::openOther);
    connect(m_ui->ButtonQuit, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* first = m_ui->ButtonNew;
    if (m_oldFile.isEmpty()) {
        leaveOutFoundFile();
    } else {
        // "The old program's file was found here; bringing its data across is suggested:"
        m_ui->LabelFound->setText(QStringLiteral("فایل برنامه قدیمی اینجا پیدا شد و آوردن اطلاعات آن پیشنهاد می‌شود:\n")
                                  + LeftToRight::isolate(QDir::toNativeSeparators(m_oldFile)));
        // "Bring the data of the old file found across"
        m_ui->ButtonImport->setText(QStringLiteral("آوردن اطلاعات از فایل قدیمی پیدا شده"));
        first = m_ui->ButtonImport;
    }
    setFixedSize(size());
    first->setDefault(true);
    first->setFocus();
}

void FirstStartDialog::leaveOutFoundFile()
{
    // Without a file found, its line and the button for another old file take no room: the choices close up.
    const int gap = m_ui->Label2->y() - m_ui->LabelFound->y();
    m_ui->LabelFound->hide();
    m_ui->ButtonImportOther->hide();
    for (QWidget* below : {static_cast<QWidget*>(m_ui->Label2), static_cast<QWidget*>(m_ui->ButtonNew),
                           static_cast<QWidget*>(m_ui->ButtonImport), static_cast<QWidget*>(m_ui->ButtonOpen),
                           static_cast<QWidget*>(m_ui->ButtonQuit)})
        below->move(below->x(), below->y() - gap);
    resize(width(), height() - gap);
}

FirstStartDialog::~FirstStartDialog() = default;

bool FirstStartDialog::prepareFolder()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (QDir().mkpath(folder))
        return true;
    // the folder could not be made
    ErrorReport::show(QStringLiteral("پوشه پایگاه داده ساخته نشد:\n") + LeftToRight::isolate(QDir::toNativeSeparators(folder)));
    return false;
}

void FirstStartDialog::showMissing(const QString& remembered)
{
    // "The database file you chose before is not in its place (is its stick plugged in?):"
    m_ui->Label1->setText(QStringLiteral("فایل پایگاه داده‌ای که پیش‌تر برگزیده بودید در جای خود نیست "
                                         "(اگر روی فلش است، آن را وصل کنید):"));
    m_ui->LabelPath->setText(QDir::toNativeSeparators(remembered));
}

void FirstStartDialog::done(const QString& database, bool remembered)
{
    // The choice holds for the next starts; the database opens this time whether or not it could be kept.
    QString error;
    if (!(remembered ? DatabaseChoice::remember(database, &error) : DatabaseChoice::forget(&error)))
        ErrorReport::show(error + QStringLiteral("\nاین بار پایگاه داده برگزیده باز می‌شود، ولی شروع بعدی "
                                                 "دوباره خواهد پرسید.")); // this time it opens; the next start asks again
    m_chosen = database;
    accept();
}

void FirstStartDialog::makeNew()
{
    if (!prepareFolder())
        return;
    QString error;
    if (!Database::createNew(m_path, &error)) {
        ErrorReport::show(QStringLiteral("پایگاه داده ساخته نشد:\n") + error); // the database was not made
        return;
    }
    done(m_path, false);
}

void FirstStartDialog::importOld()
{
    if (m_oldFile.isEmpty())
        importOtherOld();
    else
        importFrom(m_oldFile);
}

void FirstStartDialog::importOtherOld()
{
    importFrom(m_choose(this, QStringLiteral("فایل قدیمی orv.mdb"),
                        LeftToRight::fileFilter(QStringLiteral("پایگاه داده قدیمی"), QStringLiteral("*.mdb *.MDB"))));
}

void FirstStartDialog::importFrom(const QString& source)
{
    if (source.isEmpty() || !prepareFolder())
        return;
    ImportReport report;
    QString error;
    if (!MdbImporter::import(source, m_path, &report, &error)) {
        // the data of the old file was not brought across
        ErrorReport::show(QStringLiteral("اطلاعات فایل قدیمی آورده نشد:\n") + error);
        return;
    }
    // n receipts were brought across from the old file into the new database
    Prompts::inform(this, QStringLiteral("%1 رسید از فایل قدیمی به پایگاه داده تازه آورده شد.")
                              .arg(report.rows(QStringLiteral("PAZIRESH"))));
    done(m_path, false);
}

void FirstStartDialog::openOther()
{
    const QString path = m_choose(this, QStringLiteral("باز کردن پایگاه داده"),
                                  LeftToRight::fileFilter(QStringLiteral("پایگاه داده"), QStringLiteral("*.db"))
                                      + QStringLiteral(";;")
                                      + LeftToRight::fileFilter(QStringLiteral("همه فایل‌ها"), QStringLiteral("*")));
    if (path.isEmpty())
        return;
    // Only a database this program can open is taken; the check goes through SQLite like every other open.
    const QString probe = QStringLiteral("orv-first-start-check");
    QString error;
    const bool opens = Database::open(path, probe, &error);
    Database::close(probe);
    if (!opens) {
        ErrorReport::show(QStringLiteral("این فایل باز نشد:\n") + error); // this file could not be opened
        return;
    }
    done(path, true);
}

} // namespace orv
