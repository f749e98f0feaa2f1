/*
 * Runs the program's command-line commands. run picks a command from a fixed table by the argument
 * after the program name, reads its arguments with CommandArguments and calls its handler. The
 * handler's result is the exit code: 0 on success, 1 on failure, 2 for arguments that do not fit
 * and 130 on cancel. Handlers that need the database open it through openDatabase under one shared
 * connection name and close it again before they return. Target files are refused before any
 * database work when they name a folder or a database companion file, and for PDFs and workbooks,
 * when they already exist.
 */
#include "CommandLine.h"

#include "CommandArguments.h"

#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseRestore.h"
#include "core/calendar/SolarDate.h"
#include "core/counter/DayTotals.h"
#include "core/counter/StoredRows.h"
#include "core/data/Database.h"
#include "core/data/DatabaseFiles.h"
#include "core/data/DatabaseLocation.h"
#include "core/data/DataError.h"
#include "core/data/Money.h"
#include "core/data/SettingsRow.h"
#include "core/data/ServerAddress.h"
#include "core/data/StoreCopy.h"
#include "core/files/LockedTemporaryFile.h"
#include "core/platform/FileSystem.h"
#include "core/platform/StoragePlaces.h"
#include "core/import/MdbImporter.h"
#include "core/progress/ProgressLine.h"
#include "report/ReceiptForm.h"
#include "report/ReceiptPrintSource.h"
#include "report/ListPrinter.h"
#include "report/ReceiptPrinter.h"
#include "core/export/RegisterRowSource.h"
#include "core/export/WorkbookExport.h"
#include "core/register/RegisterStatement.h"
#include "OrvVersion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace orv {

namespace {

// One stream for the whole process, made on first use. Messages end with Qt::endl, which flushes
// each one before the next step runs.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Ctrl+C during a job with a progress line: the job has undone its work.
int cancelled(const char* command)
{
    err() << "orv " << command << ": cancelled; nothing was written" << Qt::endl;
    // 130 is the usual shell status for a job ended by Ctrl+C (128 plus SIGINT's 2), so scripts
    // can tell a cancel from a failure.
    return 130;
}

// A file argument that names a folder is refused by name, as the user gave it.
bool isFolder(const char* command, const QString& path)
{
    // Only an existing folder is refused; a missing path passes and is left to the command to
    // create or reject.
    if (!QFileInfo(path).isDir())
        return false;
    err() << "orv " << command << ": " << path << " is a directory, not a file" << Qt::endl;
    return true;
}

// A file the command would write under the name of a database's -wal, -shm or -journal is refused: the
// database's next opening would remove it, or read it into the database.
bool isCompanion(const char* command, const QString& path)
{
    if (!DatabaseFiles::isCompanionName(path))
        return false;
    err() << "orv " << command << ": " << path
          << " is the name of a database's companion file (SQLite's -wal, -shm or -journal); nothing was written"
          << Qt::endl;
    return true;
}

// The program's own database, ignoring $ORV_DATABASE: beside the program, or in the user's data folder for an
// installed program, whose folder is made when missing. A path the user names must lie in an existing folder.
QString ownDatabase()
{
    const QString path = DatabaseLocation::programDatabase(Database::programFolder());
    // mkpath also succeeds when the folder already exists. Its result is not checked, so a failure
    // shows up later, when the database is created or opened at this path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

int initDatabase(const CommandArguments& arguments)
{
    // With no PATH, init-db uses the program's own database rather than $ORV_DATABASE.
    const QString path = arguments.positionalCount() > 0 ? arguments.positional(0) : ownDatabase();
    if (isFolder("init-db", path) || isCompanion("init-db", path))
        return 1;
    QString error;
    if (!Database::createNew(path, &error)) {
        err() << "orv init-db: " << error << Qt::endl;
        return 1;
    }
    out() << "Created the database " << ServerAddress::shown(path) << Qt::endl;
    return 0;
}

int copyDatabase(const CommandArguments& arguments)
{
    // Both are required by the syntax, so parse has already made sure there are two. Only TO is
    // checked for a companion name, since only TO is written.
    const QString from = arguments.positional(0), to = arguments.positional(1);
    if (isFolder("copy-db", from) || isFolder("copy-db", to) || isCompanion("copy-db", to))
        return 1;
    QString error;
    int receipts = 0;
    ProgressLine progress(QStringLiteral("copy-db"));
    // The cancel is checked before the error text, so Ctrl+C gives exit 130 and the cancel message
    // rather than the copy's error.
    if (!StoreCopy::copyStores(from, to, &error, &receipts, &progress)) {
        if (progress.wasCancelled())
            return cancelled("copy-db");
        err() << "orv copy-db: " << error << Qt::endl;
        return 1;
    }
    out() << "Copied " << receipts << " receipts from " << ServerAddress::shown(from) << " to "
          << ServerAddress::shown(to) << Qt::endl;
    return 0;
}

int importMdb(const CommandArguments& arguments)
{
    const QString source = arguments.positional(0);
    // NEW.db is optional; without it the import goes into the program's own database, made in its
    // folder if needed.
    const QString target = arguments.positionalCount() > 1 ? arguments.positional(1) : ownDatabase();
    if (isFolder("import-mdb", source) || isFolder("import-mdb", target) || isCompanion("import-mdb", target))
        return 1;
    ImportReport report;
    QString error;
    ProgressLine progress(QStringLiteral("import-mdb"));
    if (!MdbImporter::import(source, target, &report, &error, &progress)) {
        if (progress.wasCancelled())
            return cancelled("import-mdb");
        err() << "orv import-mdb: " << error << Qt::endl;
        return 1;
    }
    out() << "Imported " << source << " into " << target << "\n" << report.summary() << Qt::endl;
    return 0;
}

// One connection name shared by openDatabase, every handler and each Database::close, so they all
// refer to the same connection.
const QString& commandConnection()
{
    static const QString name = QStringLiteral("command");
    return name;
}

// Opens the program's database ($ORV_DATABASE or the default database) for one command. A file without
// the program's tables is refused.
bool openDatabase(const char* command)
{
    const QString path = Database::defaultPath();
    if (isFolder(command, path))
        return false;
    QString error;
    // On failure the path is shown through ServerAddress::shown, as in the other messages that
    // name the database.
    if (!Database::open(path, commandConnection(), &error)) {
        err() << "orv " << command << ": " << ServerAddress::shown(path) << ": " << error << Qt::endl;
        return false;
    }
    // The second argument, false, fetches the named connection without trying to open it again.
    const QStringList missing = Database::missingTables(QSqlDatabase::database(commandConnection(), false));
    if (missing.isEmpty())
        return true;
    err() << "orv " << command << ": " << Database::notProgramDatabaseMessage(ServerAddress::shown(path), missing)
          << Qt::endl;
    // A refused file is closed here, so a caller that gets false has nothing to close. On success,
    // closing is the caller's job.
    Database::close(commandConnection());
    return false;
}

// Writes the sheets under a temporary name beside `path` and renames the finished file into place,
// never over a file that appeared there meanwhile.
bool writePdf(const SheetPrintJob& job, const QString& path, QString* error)
{
    const QFileInfo target(path);
    // The temporary's name starts with "." plus the target's file name plus "-" and ends with
    // ".part". removeStale is given the same prefix and suffix as the new temporary.
    const QString prefix = QLatin1Char('.') + target.fileName() + QLatin1Char('-');
    const QString suffix = QStringLiteral(".part");
    LockedTemporaryFile::removeStale(target.absolutePath(), prefix, suffix);
    LockedTemporaryFile part(target.absolutePath(), prefix, suffix);
    if (!part.create(error))
        return false;
    // Drawn straight into the held temporary, which is then put in place whole.
    QFile written(part.path());
    if (!written.open(QIODevice::WriteOnly)) {
        *error = written.errorString();
        return false;
    }
    // The flush comes before the move, so a write that failed to reach the disk is reported and
    // nothing is put in place.
    if (!job.writePdf(written, error) || !FileSystem::flush(written, error))
        return false;
    written.close();
    // TargetExists means a file took the name after the caller's own existence check. That file is
    // left alone, and the error text is set here.
    switch (FileSystem::moveIntoPlace(part.path(), path, error)) {
    case FileSystem::Move::Done:
        break;
    case FileSystem::Move::TargetExists:
        *error = QStringLiteral("appeared meanwhile; it is not overwritten");
        return false;
    case FileSystem::Move::Failed:
        return false;
    }
    // keep is reached only after a successful move; every earlier return skips it.
    part.keep();
    return true;
}

int printReceipt(const CommandArguments& arguments)
{
    const QString number = arguments.positional(0);
    // --form defaults to "a5". parse has already limited it to the five choices, ignoring case, so
    // a null result here is not expected and gives exit 2.
    const auto form = parseReceiptForm(arguments.option(QStringLiteral("--form"), QStringLiteral("a5")));
    const QString pdf = arguments.option(QStringLiteral("--pdf"));
    if (!form)
        return 2; // the syntax admits only the known forms
    // --pdf is required by the syntax, so pdf is never empty here.
    if (isFolder("print", pdf) || isCompanion("print", pdf))
        return 1;
    // An existing file, the database itself included, is never overwritten.
    const QFileInfo target(pdf);
    // exists() follows a symbolic link, so a dangling link would pass it; isSymLink refuses that
    // name too.
    if (target.exists() || target.isSymLink()) {
        err() << "orv print: " << pdf << " already exists; it is not overwritten" << Qt::endl;
        return 1;
    }
    // Every file check comes before the database is opened, so a bad target never opens the
    // connection.
    if (!openDatabase("print"))
        return 1;
    int result = 0;
    QString error;
    try {
        ReceiptPrintSource source(commandConnection());
        // An unknown number shows as an empty receiptRows, not as an error. A DataError thrown
        // while loading is caught below, so the connection is still closed.
        const ReceiptPrintData data = source.load(number);
        if (data.receiptRows.isEmpty()) {
            err() << "orv print: there is no receipt number " << number << Qt::endl;
            result = 1;
        } else if (!writePdf(ReceiptPrinter::job(*form, data), target.absoluteFilePath(), &error)) {
            err() << "orv print: " << pdf << ": " << error << Qt::endl;
            result = 1;
        } else {
            out() << "Wrote receipt " << number << " (" << receiptFormName(*form) << ") to " << pdf << Qt::endl;
        }
    } catch (const DataError& e) {
        err() << "orv print: " << e.text() << Qt::endl;
        result = 1;
    }
    Database::close(commandConnection());
    return result;
}

int backUp(const CommandArguments& arguments)
{
    const QString given = arguments.positional(0);
    const QFileInfo place(given);
    // The backup folder must already exist and be a folder; it is never created here.
    if (!place.exists() || !place.isDir()) {
        err() << "orv backup: " << given << (place.exists() ? " is not a folder" : ": there is no such folder")
              << Qt::endl;
        return 1;
    }
    // cleanPath on the absolute path removes "." and ".." parts and any trailing separator before
    // the folder reaches DatabaseBackup.
    const QString folder = QDir::cleanPath(place.absoluteFilePath());
    if (!openDatabase("backup"))
        return 1;
    ProgressLine progress(QStringLiteral("backup"));
    const BackupResult result = DatabaseBackup::run(QSqlDatabase::database(commandConnection(), false), folder,
                                                    QDateTime::currentDateTime(), &progress);
    // The connection is closed before the result is looked at, so each return below leaves it
    // closed.
    Database::close(commandConnection());
    if (result.cancelled)
        return cancelled("backup");
    if (!result.ok()) {
        err() << "orv backup: " << result.error << Qt::endl;
        return 1;
    }
    out() << QDir::toNativeSeparators(result.path) << Qt::endl;
    return 0;
}

// How many receipts the open database holds now; -1 when it cannot tell.
int receiptsNow()
{
    QSqlQuery count(QSqlDatabase::database(commandConnection(), false));
    // A failed query or a missing row gives -1, which the restore prompt then prints as the count.
    return count.exec(QStringLiteral("SELECT count(*) FROM PAZIRESH")) && count.next() ? count.value(0).toInt() : -1;
}

// The answer to a yes-or-no question on standard input: only "y" or "yes" agrees; no answer does not.
bool agreed()
{
    QTextStream in(stdin);
    // At the end of input, readLine gives an empty string. A run without a terminal and without
    // --yes is therefore refused.
    const QString answer = in.readLine().trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
}

int restoreBackup(const CommandArguments& arguments)
{
    const QString backup = arguments.positional(0);
    if (!openDatabase("restore"))
        return 1;
    const QString database = Database::defaultPath();
    QString detail;
    // refusal looks at the open database and returns a non-empty reason when no restore may go
    // ahead. detail can add lines under that reason.
    if (const QString refused = DatabaseRestore::refusal(QSqlDatabase::database(commandConnection(), false), &detail);
        !refused.isEmpty()) {
        err() << "orv restore: " << refused << Qt::endl;
        if (!detail.isEmpty())
            err() << detail << Qt::endl;
        Database::close(commandConnection());
        return 1;
    }
    // exitCode changes to 0 only after a successful run. On the paths that fall through, restore
    // and progress are destroyed at the block's end, before the close below.
    int exitCode = 1;
    {
        DatabaseRestore restore(database);
        ProgressLine progress(QStringLiteral("restore"));
        QString error;
        // prepare reads and checks the backup and fills contents before anything in the database
        // changes. A cancel during prepare also gives 130.
        if (!restore.prepare(backup, &progress, &error, &detail)) {
            if (restore.wasCancelled()) {
                Database::close(commandConnection());
                return cancelled("restore");
            }
            err() << "orv restore: " << error << Qt::endl;
            if (!detail.isEmpty())
                err() << detail << Qt::endl;
        } else {
            const BackupContents& backupHolds = restore.contents();
            // The backup's time is shown in local time, both as a Gregorian date and time and as a
            // Solar Hijri date.
            const QDateTime made = backupHolds.madeAt.toLocalTime();
            out() << "The backup " << QDir::toNativeSeparators(backupHolds.path) << ", made "
                  << made.toString(QStringLiteral("yyyy-MM-dd HH:mm")) << " (" << SolarDate::toText(made.date())
                  << "), holds " << backupHolds.receipts << " receipts";
            // The last number, and its date in, are shown only when lastNumber is above 0 and the
            // date is not empty.
            if (backupHolds.lastNumber > 0) {
                out() << ", the last number " << backupHolds.lastNumber;
                if (!backupHolds.lastDateIn.isEmpty())
                    out() << " (date in " << backupHolds.lastDateIn << ")";
            }
            out() << ".\nIt takes the place of everything in " << ServerAddress::shown(database) << " ("
                  << receiptsNow() << " receipts now), which is first backed up into "
                  << QDir::toNativeSeparators(restore.folder()) << "." << Qt::endl;
            // --yes skips the question; otherwise only "y" or "yes" lets the restore go ahead.
            if (!arguments.has(QStringLiteral("--yes"))) {
                out() << "Restore it? [y/N] " << Qt::flush;
                if (!agreed()) {
                    err() << "orv restore: not confirmed; nothing was changed" << Qt::endl;
                    Database::close(commandConnection());
                    return 1;
                }
            }
            // run uses the progress line that prepare used and the connection that is still open.
            const RestoreResult result =
                restore.run(QSqlDatabase::database(commandConnection(), false), QDateTime::currentDateTime(), &progress);
            if (result.cancelled) {
                Database::close(commandConnection());
                return cancelled("restore");
            }
            if (!result.ok()) {
                err() << "orv restore: " << result.error << Qt::endl;
                if (!result.detail.isEmpty())
                    err() << result.detail << Qt::endl;
            } else {
                // keptPath is the copy of the database as it was before the restore; keptDamaged
                // adds a note that this copy was damaged.
                out() << "Restored " << result.receipts << " receipts from " << QDir::toNativeSeparators(backupHolds.path)
                      << "; the database as it was is kept in " << QDir::toNativeSeparators(result.keptPath)
                      << (result.keptDamaged ? " (it was damaged)" : "") << Qt::endl;
                exitCode = 0;
            }
        }
    }
    Database::close(commandConnection());
    return exitCode;
}

int exportRegister(const CommandArguments& arguments)
{
    const QString path = arguments.positional(0);
    if (isFolder("export", path) || isCompanion("export", path))
        return 1;
    if (QFileInfo::exists(path)) {
        err() << "orv export: " << path << " already exists; it is not overwritten" << Qt::endl;
        return 1;
    }
    if (!openDatabase("export"))
        return 1;
    bool written = false;
    int count = 0;
    QString error;
    ProgressLine progress(QStringLiteral("export"));
    {
        // The register is sorted by PAZIRESH.datein with " DESC", newest first. isServer tells
        // showAll whether the connection is to a server or to a file.
        const RegisterStatement::Statement all =
            RegisterStatement::showAll(QStringLiteral("PAZIRESH.datein"), QStringLiteral(" DESC"),
                                       Database::isServer(QSqlDatabase::database(commandConnection(), false)));
        RegisterRowSource rows(QSqlDatabase::database(commandConnection(), false), all.keys, all.values);
        // Existing::Keep is passed to the writer in line with the no-overwrite check above.
        written = WorkbookExport::write(path, RegisterStatement::captions(), rows, &error, &progress,
                                        FileSystem::Existing::Keep);
        // The count is read inside the block, while rows still exists, and is the number of rows
        // the source handed out.
        count = rows.rowsRead();
    }
    // The connection is closed after the block, so the row source is gone first. A cancel is
    // checked before the write result, so Ctrl+C reports 130.
    Database::close(commandConnection());
    if (progress.wasCancelled())
        return cancelled("export");
    if (!written) {
        err() << "orv export: " << error << Qt::endl;
        return 1;
    }
    out() << "Wrote " << count << " receipts to " << path << Qt::endl;
    return 0;
}

// The usage line of a command, for a refusal of its arguments.
QString usageLineOf(const QString& name);

// A Solar Hijri date of the command line ("1404/01/31", digits of any keyboard); today when not given.
std::optional<QDate> dateOption(const CommandArguments& arguments, const QString& option)
{
    // An absent option means today. A given one must parse, like "--from 1404/01/31"; anything
    // else prints the refusal below.
    if (!arguments.has(option))
        return QDate::currentDate();
    const QString given = arguments.option(option);
    const QDate date = SolarDate::fromText(given);
    if (date.isValid())
        return date;
    // The message always names "orv report", because report is the only command with date options.
    err() << "orv report: " << option << " " << given << " is not a Solar Hijri date (year/month/day, like 1404/01/31)"
          << "\nUsage: " << usageLineOf(QStringLiteral("report")) << Qt::endl;
    return std::nullopt;
}

void printTotals(const DayTotals& totals)
{
    const QList<std::pair<const char*, QString>> lines{
        {"Receipts taken in", QString::number(totals.takenIn)},
        {"Devices delivered", QString::number(totals.delivered)},
        {"Ready, waiting for the customer", QString::number(totals.ready)},
        {"In the workshop", QString::number(totals.waiting)},
        {"Deposits taken", Money::toText(totals.deposits)},
        {"Final charges of devices delivered", Money::toText(totals.finalCharges)},
    };
    out() << "Totals from " << SolarDate::toText(totals.from) << " to " << SolarDate::toText(totals.to) << "\n";
    for (const auto& [label, value] : lines)
        out() << QString::fromLatin1(label).leftJustified(36) << value << "\n";
    // amountsLeftOut counts stored amounts that are not numbers. It is mentioned only when some
    // were skipped.
    if (totals.amountsLeftOut > 0)
        out() << totals.amountsLeftOut << " stored amounts are no number and were left out of the sums\n";
    out().flush();
}

int reportTotals(const CommandArguments& arguments)
{
    const std::optional<QDate> from = dateOption(arguments, QStringLiteral("--from"));
    const std::optional<QDate> to = dateOption(arguments, QStringLiteral("--to"));
    // Both dates are read before this check, so when both are bad, each is reported. The exit code
    // is 2 for bad usage.
    if (!from || !to)
        return 2;
    // Dates are compared as QDate: "--from 1404/02/01 --to 1404/01/31" is refused with exit 2.
    if (*from > *to) {
        err() << "orv report: --from " << SolarDate::toText(*from) << " comes after --to " << SolarDate::toText(*to)
              << "\nUsage: " << usageLineOf(QStringLiteral("report")) << Qt::endl;
        return 2;
    }
    const QString pdf = arguments.option(QStringLiteral("--pdf"));
    // --pdf is optional for report, so the file checks run only when it was given.
    if (!pdf.isEmpty()) {
        if (isFolder("report", pdf) || isCompanion("report", pdf))
            return 1;
        if (QFileInfo(pdf).exists() || QFileInfo(pdf).isSymLink()) {
            err() << "orv report: " << pdf << " already exists; it is not overwritten" << Qt::endl;
            return 1;
        }
    }
    if (!openDatabase("report"))
        return 1;
    int result = 0;
    try {
        const DayTotals totals = DayTotals::read(commandConnection(), *from, *to);
        // The totals are printed on the terminal first, so they are shown even when the PDF then
        // fails.
        printTotals(totals);
        if (!pdf.isEmpty()) {
            ListPrintData data;
            // value(0) takes the first settings row, or an empty one when there are none.
            data.settings = StoredRows::readNamed(commandConnection(), SettingsRow::statement()).value(0);
            const QDateTime now = QDateTime::currentDateTime();
            // The PDF uses Money::grouped for the amounts, while the terminal uses Money::toText.
            // "printed" is today's Solar Hijri date with the time as HH:mm.
            data.values = {{QStringLiteral("from"), SolarDate::toText(totals.from)},
                           {QStringLiteral("to"), SolarDate::toText(totals.to)},
                           {QStringLiteral("takenIn"), QString::number(totals.takenIn)},
                           {QStringLiteral("delivered"), QString::number(totals.delivered)},
                           {QStringLiteral("ready"), QString::number(totals.ready)},
                           {QStringLiteral("waiting"), QString::number(totals.waiting)},
                           {QStringLiteral("deposits"), Money::grouped(totals.deposits)},
                           {QStringLiteral("finalCharges"), Money::grouped(totals.finalCharges)},
                           {QStringLiteral("printed"), SolarDate::toText(now.date()) + QLatin1Char(' ')
                                                           + now.time().toString(QStringLiteral("HH:mm"))}};
            QString error;
            if (!writePdf(ListPrinter::job(ListTemplate::named(QStringLiteral("dayTotals")), data),
                          QFileInfo(pdf).absoluteFilePath(), &error)) {
                err() << "orv report: " << pdf << ": " << error << Qt::endl;
                result = 1;
            } else {
                out() << "Wrote the totals to " << pdf << Qt::endl;
            }
        }
    } catch (const DataError& e) {
        err() << "orv report: " << e.text() << Qt::endl;
        result = 1;
    }
    Database::close(commandConnection());
    return result;
}

// One row of the command table: the syntax parse checks against, the --help text and the handler.
struct Command
{
    CommandSyntax syntax;
    const char* description;  // the lines under the usage line in --help
    // Called only after a successful parse with no help request; its result is the exit code.
    int (*run)(const CommandArguments&);
};

// Every command, what it accepts and what it does.
const QList<Command>& commands()
{
    // Built once on first use, in the order --help lists the commands. Each syntax is listed as
    // name, required, optional and options. Each option is listed as name, value name, required
    // and choices. For example, print's --pdf is required and accepts any value, while --form is
    // optional and limited to five forms.
    static const QList<Command> table{
        {{QStringLiteral("init-db"), {}, {QStringLiteral("PATH")}, {}},
         "create a new, empty database (default: the program's database);\n"
         "an existing file, or a server database that has the tables, is never touched",
         initDatabase},
        {{QStringLiteral("copy-db"), {QStringLiteral("FROM"), QStringLiteral("TO")}, {}, {}},
         "copy a whole shop between two databases (file or server, either way), all or\n"
         "nothing; TO must hold no receipts (a missing file is made)",
         copyDatabase},
        {{QStringLiteral("import-mdb"), {QStringLiteral("OLD.mdb")}, {QStringLiteral("NEW.db")}, {}},
         "bring the old program's Access database across into a new database\n"
         "(default: the program's database); an existing file is never overwritten",
         importMdb},
        {{QStringLiteral("print"),
          {QStringLiteral("NUMBER")},
          {},
          {{QStringLiteral("--pdf"), QStringLiteral("FILE"), true, {}},
           {QStringLiteral("--form"), QStringLiteral("a5|a4|a5x2|label|thermal"), false,
            {QStringLiteral("a5"), QStringLiteral("a4"), QStringLiteral("a5x2"), QStringLiteral("label"),
             QStringLiteral("thermal")}}}},
         "write a stored receipt's sheet to a PDF file (a5, the default: one copy on A5,\n"
         "a4: two copies on A4, a5x2: two compact copies on A5, label: a 50 x 25 mm\n"
         "sticker for the device, thermal: the receipt on an 80 mm roll, as long as it\n"
         "needs); an existing file is never overwritten",
         printReceipt},
        {{QStringLiteral("backup"), {QStringLiteral("FOLDER")}, {}, {}},
         "copy the database into FOLDER as ORV-<date>-<time>.db and print the path;\n"
         "an older backup is never replaced",
         backUp},
        {{QStringLiteral("restore"), {QStringLiteral("FILE")}, {}, {{QStringLiteral("--yes"), {}, false, {}}}},
         "put a backup back in place of everything the database holds, after showing\n"
         "what it holds and asking (--yes: without asking); the database as it was is\n"
         "first backed up beside the daily backups; a damaged file, or one that is not\n"
         "the program's, is refused; a server takes it only while empty",
         restoreBackup},
        {{QStringLiteral("export"), {QStringLiteral("FILE.xlsx")}, {}, {}},
         "write the whole register (newest first) into a new workbook, captions in\n"
         "row 1; an existing file is never overwritten",
         exportRegister},
        {{QStringLiteral("report"),
          {},
          {},
          {{QStringLiteral("--from"), QStringLiteral("DATE"), false, {}},
           {QStringLiteral("--to"), QStringLiteral("DATE"), false, {}},
           {QStringLiteral("--pdf"), QStringLiteral("FILE"), false, {}}}},
         "the counter's totals over Solar Hijri dates, both ends included (each\n"
         "defaults to today; Persian or Latin digits): receipts taken in, devices\n"
         "delivered (by their delivery date), ready and in the workshop (now, of those\n"
         "taken in by --to), the deposits taken and the final charges of the devices\n"
         "delivered, exact; --pdf also prints them on an A5 sheet into a new PDF file",
         reportTotals},
    };
    return table;
}

// Returns an empty string for a name that is not in the table.
QString usageLineOf(const QString& name)
{
    for (const Command& command : commands()) {
        if (command.syntax.name == name)
            return command.syntax.usageLine();
    }
    return {};
}

QString describe(const Command& command)
{
    QString text = QStringLiteral("  ") + command.syntax.usageLine() + QLatin1Char('\n');
    // Each line of the description is indented six spaces under the two-space usage line.
    for (const QString& line : QString::fromUtf8(command.description).split(QLatin1Char('\n')))
        text += QStringLiteral("      ") + line + QLatin1Char('\n');
    return text;
}

} // namespace

QString CommandLine::usage()
{
    // %1 and %2 are filled with the shown user data folder and config file, with native
    // separators.
    QString text = QStringLiteral(
        "Usage: orv [COMMAND]\n"
        "\n"
        "Without a command, the program opens its windows on the database $ORV_DATABASE, or its own database:\n"
        "orv.db beside the program when its folder is writable; else, for an installed program, the one chosen\n"
        "at its first start: orv.db in the user's data folder (%1), or another file, which\n"
        "%2 remembers. The commands use the same database.\n"
        "A database is a file path or a PostgreSQL server URI, postgresql://USER@HOST:PORT/DBNAME\n"
        "(the password from PGPASSWORD or ~/.pgpass; it is never shown).\n"
        "\n"
        "Commands:\n")
                       .arg(QDir::toNativeSeparators(StoragePlaces::userDataShown() + QStringLiteral("/orv")),
                            QDir::toNativeSeparators(StoragePlaces::userConfigShown() + QStringLiteral("/orv/orv.conf")));
    for (const Command& command : commands())
        text += describe(command);
    text += QStringLiteral("  orv COMMAND --help   show how to use one command\n"
                           "  orv --help           show this text\n"
                           "  orv --version        show the program's version\n"
                           "\n"
                           "On a terminal, import-mdb, copy-db, backup, restore and export show how far they are; Ctrl+C then\n"
                           "cancels them and leaves nothing behind.\n");
    return text;
}

bool CommandLine::isCommand(const QStringList& arguments)
{
    // arguments[0] is the program, so anything after it counts, including --help and --version,
    // which run handles itself.
    return arguments.size() > 1;
}

bool CommandLine::drawsReceipts(const QStringList& arguments)
{
    // report draws only with --pdf. The match is by prefix, so "--pdf=x" and "--pdf x" both count.
    // print always draws.
    if (arguments.value(1) == QLatin1String("report"))
        return std::any_of(arguments.cbegin(), arguments.cend(),
                           [](const QString& argument) { return argument.startsWith(QLatin1String("--pdf")); });
    return arguments.value(1) == QLatin1String("print");
}

int CommandLine::run(const QStringList& arguments)
{
    // value(1) gives an empty string when no argument follows the program name.
    const QString name = arguments.value(1);
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        out() << usage();
        return 0;
    }
    if (name == QLatin1String("--version")) {
        out() << "orv " << ORV_VERSION << Qt::endl;
        return 0;
    }
    for (const Command& command : commands()) {
        if (command.syntax.name != name)
            continue;
        CommandArguments given;
        QString error;
        // mid(2) drops the program and command names, leaving only the command's own arguments.
        if (!given.parse(command.syntax, arguments.mid(2), &error)) {
            err() << "orv " << name << ": " << error << "\nUsage: " << command.syntax.usageLine() << Qt::endl;
            return 2;
        }
        // parse returns true at once on --help or -h, so the help check comes after a successful
        // parse.
        if (given.helpAsked()) {
            out() << "Usage:\n" << describe(command);
            return 0;
        }
        return command.run(given);
    }
    // A name starting with '-' is reported as an unknown option, anything else as an unknown
    // command, followed by the full usage and exit 2.
    err() << "orv: unknown " << (name.startsWith(QLatin1Char('-')) ? "option" : "command") << " '" << name
          << "'\n\n" << usage();
    return 2;
}

} // namespace orv
