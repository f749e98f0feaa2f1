// The command-line program: init-db, backup and export run by the built `orv`, as a user would.
#include "TestDatabase.h"
#include "WorkbookCells.h"

#include "core/register/RegisterStatement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run runOrv(const QStringList& arguments, const QString& database = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORV_DATABASE"), database);
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORV_BINARY_DIR "/app/orv"), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(process.readAllStandardError()).trimmed()};
}

QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList namesIn(const QString& path)
{
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT moshtariname FROM PAZIRESH ORDER BY ResidNum"), db);
            while (query.next())
                names << query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return names;
}

void threeReceipts(TestDatabase& db)
{
    db.addReceipt({{"moshtariname", QStringLiteral("رضا")}, {"datein", QStringLiteral("1405/02/10")}});
    db.addReceipt({{"moshtariname", QStringLiteral("مریم")}, {"datein", QStringLiteral("1405/03/01")}});
    db.addReceipt({{"moshtariname", QStringLiteral("Ali")}, {"datein", QStringLiteral("1405/01/15")}});
}

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void initDbNeverOverwrites()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.db"));
        Run run = runOrv({QStringLiteral("init-db"), path});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFileInfo(path).isFile());
        const QByteArray before = digest(path);

        run = runOrv({QStringLiteral("init-db"), path});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.err.isEmpty());
        QCOMPARE(digest(path), before);
    }

    void backupWritesAValidCopyAndPrintsItsPath()
    {
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir dir;

        Run run = runOrv({QStringLiteral("backup"), dir.path()}, db.path());
        QCOMPARE(run.exitCode, 0);
        static const QRegularExpression name(QStringLiteral("^ORV-\\d{6,8}-\\d{3,6}\\.db$"));
        QCOMPARE(QFileInfo(run.out).absolutePath(), QDir(dir.path()).absolutePath());
        QVERIFY2(name.match(QFileInfo(run.out).fileName()).hasMatch(), qPrintable(run.out));
        QCOMPARE(namesIn(run.out), (QStringList{"رضا", "مریم", "Ali"}));

        run = runOrv({QStringLiteral("backup"), dir.filePath(QStringLiteral("no/such/folder"))}, db.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains(QStringLiteral("no/such/folder")));
    }

    void exportWritesTheWholeRegisterOnce()
    {
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("register.xlsx"));

        Run run = runOrv({QStringLiteral("export"), path}, db.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(path), qPrintable(run.out));
        const WorkbookCells book = WorkbookCells::read(path);
        QCOMPARE(book.row(1), RegisterStatement::captions());
        QCOMPARE(book.column(QStringLiteral("B"), 2), (QStringList{"مریم", "رضا", "Ali"})); // newest first
        const QByteArray written = digest(path);

        // An existing file is left as it is.
        run = runOrv({QStringLiteral("export"), path}, db.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("not overwritten")));
        QCOMPARE(digest(path), written);

        // No database: nothing written.
        const QString other = dir.filePath(QStringLiteral("other.xlsx"));
        run = runOrv({QStringLiteral("export"), other}, dir.filePath(QStringLiteral("missing.db")));
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("missing.db")));
        QVERIFY(!QFileInfo::exists(other));
    }

    // copy-db takes a whole shop to a new file (from either store) and never into one holding receipts.
    void copyDbMovesAShopAndRefusesAFullTarget()
    {
        TestDatabase db;
        threeReceipts(db);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("moved.db"));
        Run run = runOrv({QStringLiteral("copy-db"), db.path(), target});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(QStringLiteral("Copied 3 receipts")), qPrintable(run.out));
        QCOMPARE(namesIn(target), (QStringList{"رضا", "مریم", "Ali"}));

        run = runOrv({QStringLiteral("copy-db"), db.path(), target});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("PAZIRESH")));
        QCOMPARE(namesIn(target).size(), 3);
    }

    void initDbOnAServerRefusesOneWithTheTables()
    {
        if (!TestDatabase::serverStore())
            QSKIP("the server run makes a server database");
        const QString uri = TestDatabase::makeServerDatabase();
        Run run = runOrv({QStringLiteral("init-db"), uri});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.err.contains(QStringLiteral("NOTICE")), qPrintable(run.err)); // no notices of the server
        run = runOrv({QStringLiteral("init-db"), uri});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("already has")));
        TestDatabase::dropServerDatabase(uri);
    }

    // A password in the address reaches the server only: no output of any command shows it.
    void passwordIsNeverPrinted()
    {
        const QString uri = QStringLiteral("postgresql://shop:s3cret@127.0.0.1:1/orv?sslmode=disable");
        QTemporaryDir dir;
        const QList<QPair<QStringList, QString>> runs{
            {{QStringLiteral("init-db"), uri}, QString()},
            {{QStringLiteral("copy-db"), uri, dir.filePath(QStringLiteral("x.db"))}, QString()},
            {{QStringLiteral("copy-db"), dir.filePath(QStringLiteral("x.db")), uri}, QString()},
            {{QStringLiteral("export"), dir.filePath(QStringLiteral("x.xlsx"))}, uri},
            {{QStringLiteral("backup"), dir.path()}, uri},
            {{QStringLiteral("print"), QStringLiteral("1"), QStringLiteral("--form"), QStringLiteral("a5"),
              QStringLiteral("--pdf"), dir.filePath(QStringLiteral("x.pdf"))}, uri},
        };
        for (const auto& [arguments, database] : runs) {
            const Run run = runOrv(arguments, database);
            QVERIFY2(run.exitCode == 1, qPrintable(arguments.first()));
            QVERIFY2(!(run.out + run.err).contains(QStringLiteral("s3cret")), qPrintable(run.err));
        }
    }
};

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
