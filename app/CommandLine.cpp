#include "CommandLine.h"

#include "core/data/Database.h"
#include "core/data/DataError.h"
#include "core/import/MdbImporter.h"
#include "report/ReceiptForm.h"
#include "report/ReceiptPrintSource.h"
#include "report/ReceiptPrinter.h"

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

int importMdb(const QStringList& arguments)
{
    if (arguments.isEmpty()) {
        err() << "orv import-mdb: name the old database, e.g. orv import-mdb orv.mdb" << Qt::endl;
        return 2;
    }
    const QString target = arguments.value(1, Database::programFolder() + QStringLiteral("orv.db"));
    ImportReport report;
    QString error;
    if (!MdbImporter::import(arguments[0], target, &report, &error)) {
        err() << "orv import-mdb: " << error << Qt::endl;
        return 1;
    }
    out() << "Imported " << arguments[0] << " into " << target << "\n" << report.summary() << Qt::endl;
    return 0;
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
    const QString connection = QStringLiteral("print");
    QString error;
    if (!Database::open(Database::defaultPath(), connection, &error)) {
        err() << "orv print: " << error << Qt::endl;
        return 1;
    }
    int result = 0;
    try {
        ReceiptPrintSource source(connection);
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
    Database::close(connection);
    return result;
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
    if (command == QLatin1String("import-mdb"))
        return importMdb(rest);
    if (command == QLatin1String("print"))
        return printReceipt(rest);
    err() << "orv: unknown command '" << command << "'\n\n" << usage();
    return 2;
}

} // namespace orv
