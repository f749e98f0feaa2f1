#include "CommandLine.h"

#include "core/backup/DatabaseBackup.h"
#include "core/data/Database.h"
#include "core/data/DataError.h"
#include "core/import/MdbImporter.h"
#include "core/progress/ProgressLine.h"
#include "report/ReceiptForm.h"
#include "report/ReceiptPrintSource.h"
#include "report/ReceiptPrinter.h"
#include "core/export/RegisterRowSource.h"
#include "core/export/WorkbookExport.h"
#include "core/register/RegisterStatement.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTextStream>

namespace orv {

namespace {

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
    return 130;
}

int initDatabase(const QStringList& arguments)
{
    const QString path = arguments.value(0, Database::programFolder() + QStringLiteral("orv.db"));
    QString error;
    if (!Database::createNew(path, &error)) {
        err() << "orv init-db: " << error << Qt::endl;
        return 1;
    }
    out() << "Created the database " << path << Qt::endl;
    return 0;
}

int importMdb(const QStringList& arguments)
{
    if (arguments.isEmpty()) {
        err() << "orv import-mdb: name the old database, e.g. orv import-mdb orv.mdb" << Qt::endl;
        return 2;
    }
    const QString target = arguments.value(1, Database::programFolder() + QStringLiteral("orv.db"));
    ImportReport report;
    QString error;
    ProgressLine progress(QStringLiteral("import-mdb"));
    if (!MdbImporter::import(arguments[0], target, &report, &error, &progress)) {
        if (progress.wasCancelled())
            return cancelled("import-mdb");
        err() << "orv import-mdb: " << error << Qt::endl;
        return 1;
    }
    out() << "Imported " << arguments[0] << " into " << target << "\n" << report.summary() << Qt::endl;
    return 0;
}

const QString& commandConnection()
{
    static const QString name = QStringLiteral("command");
    return name;
}

// Opens the program's database ($ORV_DATABASE or orv.db beside the program) for one command.
bool openDatabase(const char* command)
{
    QString error;
    if (Database::open(Database::defaultPath(), commandConnection(), &error))
        return true;
    err() << "orv " << command << ": " << Database::defaultPath() << ": " << error << Qt::endl;
    return false;
}

int printReceipt(const QStringList& arguments)
{
    const QString number = arguments.value(0);
    const int formAt = arguments.indexOf(QStringLiteral("--form"));
    const int pdfAt = arguments.indexOf(QStringLiteral("--pdf"));
    const auto form = parseReceiptForm(formAt > 0 ? arguments.value(formAt + 1) : QStringLiteral("a5"));
    const QString pdf = pdfAt > 0 ? arguments.value(pdfAt + 1) : QString();
    if (number.isEmpty() || number.startsWith(QLatin1Char('-')) || !form || pdf.isEmpty()) {
        err() << "orv print: usage: orv print NUMBER --form a5|a4|a5x2 --pdf FILE" << Qt::endl;
        return 2;
    }
    if (!openDatabase("print"))
        return 1;
    int result = 0;
    QString error;
    try {
        ReceiptPrintSource source(commandConnection());
        const ReceiptPrintData data = source.load(number);
        if (data.receiptRows.isEmpty()) {
            err() << "orv print: there is no receipt number " << number << Qt::endl;
            result = 1;
        } else if (!ReceiptPrinter::renderToPdf(*form, data, pdf, &error)) {
            err() << "orv print: " << error << Qt::endl;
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

int backUp(const QStringList& arguments)
{
    if (arguments.size() != 1) {
        err() << "Usage: orv backup FOLDER" << Qt::endl;
        return 2;
    }
    const QString folder = QDir::cleanPath(QDir(arguments.first()).absolutePath());
    if (!openDatabase("backup"))
        return 1;
    ProgressLine progress(QStringLiteral("backup"));
    const BackupResult result = DatabaseBackup::run(QSqlDatabase::database(commandConnection(), false), folder,
                                                    QDateTime::currentDateTime(), &progress);
    Database::close(commandConnection());
    if (result.cancelled)
        return cancelled("backup");
    if (!result.ok()) {
        err() << "orv backup: " << result.error << Qt::endl;
        return 1;
    }
    out() << result.path << Qt::endl;
    return 0;
}

int exportRegister(const QStringList& arguments)
{
    if (arguments.size() != 1) {
        err() << "Usage: orv export FILE.xlsx" << Qt::endl;
        return 2;
    }
    const QString path = QFileInfo(arguments.first()).absoluteFilePath();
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
        const RegisterStatement::Statement all =
            RegisterStatement::showAll(QStringLiteral("PAZIRESH.datein"), QStringLiteral(" DESC"));
        RegisterRowSource rows(QSqlDatabase::database(commandConnection(), false), all.keys, all.values);
        written = WorkbookExport::write(path, RegisterStatement::captions(), rows, &error, &progress);
        count = rows.rowsRead();
    }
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

} // namespace

QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: orv [COMMAND]\n"
        "\n"
        "Without a command, the program opens its windows on the database $ORV_DATABASE, or orv.db beside\n"
        "the program.\n"
        "\n"
        "Commands:\n"
        "  init-db [PATH]   create a new, empty database (default: orv.db beside the program);\n"
        "                   an existing file is never overwritten\n"
        "  import-mdb OLD.mdb [NEW.db]\n"
        "                   bring the old program's Access database across into a new database\n"
        "                   (default: orv.db beside the program); an existing file is never overwritten\n"
        "  print NUMBER --form a5|a4|a5x2 --pdf FILE\n"
        "                   write a stored receipt's sheet to a PDF file (a5: one copy on A5,\n"
        "                   a4: two copies on A4, a5x2: two compact copies on A5)\n"
        "  backup FOLDER    copy the database into FOLDER as ORV-<date>-<time>.db and print the path;\n"
        "                   an older backup is never replaced\n"
        "  export FILE.xlsx write the whole register (newest first) into a new workbook, captions in\n"
        "                   row 1; an existing file is never overwritten\n"
        "  --help           show this text\n"
        "\n"
        "On a terminal, import-mdb, backup and export show how far they are; Ctrl+C then cancels them\n"
        "and leaves nothing behind.\n");
}

bool CommandLine::isCommand(const QStringList& arguments)
{
    return arguments.size() > 1;
}

bool CommandLine::drawsReceipts(const QStringList& arguments)
{
    return arguments.value(1) == QLatin1String("print");
}

int CommandLine::run(const QStringList& arguments)
{
    const QString command = arguments.value(1);
    const QStringList rest = arguments.mid(2);
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        out() << usage();
        return 0;
    }
    if (command == QLatin1String("init-db"))
        return initDatabase(rest);
    if (command == QLatin1String("import-mdb"))
        return importMdb(rest);
    if (command == QLatin1String("print"))
        return printReceipt(rest);
    if (command == QLatin1String("backup"))
        return backUp(rest);
    if (command == QLatin1String("export"))
        return exportRegister(rest);
    err() << "orv: unknown command '" << command << "'\n\n" << usage();
    return 2;
}

} // namespace orv
