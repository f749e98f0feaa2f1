#include "core/data/ServerFailure.h"

#include "core/data/Database.h"
#include "core/data/ServerHandle.h"
#include "core/data/ServerTimeLimit.h"

#include <QStringList>

namespace orv {

namespace {

// SQLSTATE codes the clerk gets a sentence of their own for.
const QString queryCanceled = QStringLiteral("57014");       // statement time-out
const QString lockNotAvailable = QStringLiteral("55P03");    // lock time-out
const QString insufficientPrivilege = QStringLiteral("42501");
const QString stringTooLong = QStringLiteral("22001");

} // namespace

ServerFailure::Cause ServerFailure::causeOf(QSqlDatabase db, const QSqlError& error)
{
    const bool timedOut = ServerTimeLimit::lastActionExpired(db);
    const QString code = error.nativeErrorCode();
    if (code == queryCanceled || code == lockNotAvailable) {
        // The statement was ended by the server's own limit; the next action starts on a fresh connection.
        db.close();
        return Cause::NoAnswer;
    }
    if (code == insufficientPrivilege)
        return Cause::NoRights;
    if (code == stringTooLong)
        return Cause::TooLong;
    if (Database::connectionLost(db))
        return timedOut ? Cause::NoAnswer : Cause::ConnectionLost;
    return Cause::Other;
}

DataError ServerFailure::errorOf(QSqlDatabase db, const QSqlError& error)
{
    const QString role = userOf(db);
    const Cause cause = causeOf(db, error);
    return DataError(sentence(cause, role), detailOf(error));
}

QString ServerFailure::userOf(const QSqlDatabase& db)
{
    if (PGconn* connection = serverHandle(db); connection && PQuser(connection))
        return QString::fromUtf8(PQuser(connection));
    return db.userName();
}

QString ServerFailure::sentence(Cause cause, const QString& role)
{
    switch (cause) {
    case Cause::ConnectionLost:
        return Database::lostConnectionMessage();
    case Cause::NoAnswer:
        return Database::noAnswerMessage();
    case Cause::NoRights:
        // The server user has no permission for this; nothing changed. Ask the server's administrator.
        return QStringLiteral("کاربر «%1» روی سرور پایگاه داده اجازه این کار را ندارد و چیزی تغییر نکرد. "
                              "از مسئول سرور بخواهید به این کاربر اجازه کار با جدول‌های برنامه را بدهد.")
            .arg(role);
    case Cause::TooLong:
        // A text is longer than its room in the database and was not stored.
        return QStringLiteral("متنی بلندتر از جای آن در پایگاه داده است و ذخیره نشد. متن را کوتاه‌تر کنید و "
                              "دوباره ذخیره کنید.");
    case Cause::Other:
        break;
    }
    // The database server did not accept this action; nothing changed.
    return QStringLiteral("سرور پایگاه داده این کار را نپذیرفت و چیزی تغییر نکرد.");
}

QString ServerFailure::detailOf(const QSqlError& error)
{
    // The server's words say it all; Qt's own ("Unable to prepare statement", translated) only without them.
    const QString server = withoutStatement(error.databaseText());
    return server.isEmpty() ? error.driverText().trimmed() : server;
}

QString ServerFailure::withoutStatement(const QString& serverText)
{
    QStringList kept;
    bool afterQuote = false;
    for (const QString& line : serverText.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // "LINE 1: <statement>" and the caret line under it; "QUERY:"/"STATEMENT:" lines quote statements.
        if (trimmed.startsWith(QLatin1String("LINE ")) || trimmed.startsWith(QLatin1String("QUERY:"))
            || trimmed.startsWith(QLatin1String("STATEMENT:"))
            || trimmed.startsWith(QLatin1String("CONTEXT:  SQL statement"))) {
            afterQuote = true;
            continue;
        }
        if (afterQuote && trimmed == QLatin1String("^"))
            continue;
        afterQuote = false;
        if (!trimmed.isEmpty())
            kept << trimmed;
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace orv
