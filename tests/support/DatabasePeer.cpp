/*
 * Runs a statement from a second process. reads starts this same executable with --peer, the
 * database path and the statement, waits up to 30 seconds, and returns its output or a failure
 * text. The child opens the file with the QSQLITE driver, runs the statement, prints the first
 * value of the first row, and exits with 0. It exits with 2 if opening fails, and with 3, printing
 * the error on stderr, if the statement fails.
 */
#include "DatabasePeer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace orv {

bool DatabasePeer::isPeerRun(int argc, char* argv[])
{
    // Exactly three arguments after the program name, the first being "--peer".
    return argc == 4 && std::strcmp(argv[1], "--peer") == 0;
}

int DatabasePeer::run(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peer"));
        db.setDatabaseName(args.at(2));
        if (!db.open())
            return 2;
        QSqlQuery query(db);
        if (!query.exec(args.at(3))) {
            std::fputs(query.lastError().text().toUtf8().constData(), stderr);
            return 3;
        }
        if (query.next())
            value = query.value(0).toString();
        query.finish();
        db.close();
    }
    // The connection is removed only after the block ends, once no QSqlDatabase or QSqlQuery still
    // refers to it.
    QSqlDatabase::removeDatabase(QStringLiteral("peer"));
    std::fputs(value.toUtf8().constData(), stdout);
    return 0;
}

QString DatabasePeer::reads(const QString& path, const QString& statement)
{
    QProcess peer;
    peer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peer"), path, statement});
    if (!peer.waitForFinished(30000) || peer.exitCode() != 0)
        return QStringLiteral("<peer failed %1: %2>").arg(peer.exitCode()).arg(QString::fromUtf8(peer.readAllStandardError()));
    return QString::fromUtf8(peer.readAllStandardOutput());
}

} // namespace orv
