#include "CommandLine.h"

#include "core/backup/DatabaseBackup.h"
#include "core/data/Database.h"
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

int backUp(const QStringList& arguments)
{
    if (arguments.size() != 1) {
        err() << "Usage: orv backup FOLDER" << Qt::endl;
        return 2;
    }
    const QString folder = QDir::cleanPath(QDir(arguments.first()).absolutePath());
    if (!openDatabase("backup"))
        return 1;
    const BackupResult result = DatabaseBackup::run(QSqlDatabase::database(commandConnection(), false), folder,
                                                    QDateTime::currentDateTime());
    Database::close(commandConnection());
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
    {
        const RegisterStatement::Statement all =
            RegisterStatement::showAll(QStringLiteral("PAZIRESH.datein"), QStringLiteral(" DESC"));
        RegisterRowSource rows(QSqlDatabase::database(commandConnection(), false), all.keys, all.values);
        written = WorkbookExport::write(path, RegisterStatement::captions(), rows, &error);
        count = rows.rowsRead();
    }
    Database::close(commandConnection());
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
        "  backup FOLDER    copy the database into FOLDER as ORV-<date>-<time>.db and print the path;\n"
        "                   an older backup is never replaced\n"
        "  export FILE.xlsx write the whole register (newest first) into a new workbook, captions in\n"
        "                   row 1; an existing file is never overwritten\n"
        "  --help           show this text\n");
}

bool CommandLine::isCommand(const QStringList& arguments)
{
    return arguments.size() > 1;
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
    if (command == QLatin1String("backup"))
        return backUp(rest);
    if (command == QLatin1String("export"))
        return exportRegister(rest);
    err() << "orv: unknown command '" << command << "'\n\n" << usage();
    return 2;
}

} // namespace orv
