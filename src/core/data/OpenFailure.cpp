#include "core/data/OpenFailure.h"

#include "core/data/FailureText.h"
#include "core/data/ServerAddress.h"

#include <QStringList>

namespace orv {

OpenFailure::Cause OpenFailure::ofConnectionText(const QString& text)
{
    // libpq's and the server's words (English: neither has a Persian translation).
    struct Known { const char* phrase; Cause cause; };
    static const Known known[] = {
        {"password authentication failed", Cause::PasswordRefused},
        {"no password supplied", Cause::PasswordMissing},
        {"does not exist", Cause::Other}, // decided below: a role or a database
        {"no pg_hba.conf entry", Cause::NotLetIn},
        {"Connection refused", Cause::ServerUnreachable},
        {"timeout expired", Cause::ServerUnreachable},
        {"could not translate host name", Cause::ServerUnreachable},
        {"No route to host", Cause::ServerUnreachable},
        {"Network is unreachable", Cause::ServerUnreachable},
        {"No such file or directory", Cause::ServerUnreachable}, // the socket of a local server
        {"the database system is", Cause::ServerUnreachable},    // starting up, shutting down
        {"server closed the connection", Cause::ServerUnreachable},
        {"could not connect", Cause::ServerUnreachable},
    };
    for (const Known& entry : known) {
        if (!text.contains(QLatin1String(entry.phrase), Qt::CaseInsensitive))
            continue;
        if (entry.cause != Cause::Other)
            return entry.cause;
        if (text.contains(QLatin1String("role \""), Qt::CaseInsensitive))
            return Cause::UnknownUser;
        if (text.contains(QLatin1String("database \""), Qt::CaseInsensitive))
            return Cause::DatabaseMissing;
    }
    return Cause::Other;
}

QString OpenFailure::message() const
{
    // A file is named as the system writes it; a server without its password.
    const QString where = ServerAddress::shown(location);
    // A left-to-right mark before ".pgpass" keeps its dot with it in a right-to-left line.
    switch (cause) {
    case Cause::None:
        return {};
    case Cause::FileMissing:
        // The database file was not found; perhaps moved, deleted, or on a flash drive that is not in.
        return QStringLiteral("فایل پایگاه داده پیدا نشد:\n%1\nشاید جابجا یا پاک شده یا فلش آن جدا شده است.")
            .arg(where);
    case Cause::NotADatabase:
        return QStringLiteral("این فایل پایگاه داده‌ای نیست که برنامه بتواند باز کند:\n%1").arg(where);
    case Cause::NotProgramDatabase:
        // This file is not this program's database: it lacks these tables.
        return QStringLiteral("این فایل پایگاه داده این برنامه نیست؛ این جدول‌ها را ندارد: %1\n%2")
            .arg(tables, where);
    case Cause::ReadOnly:
        return readOnlyMessage(where);
    case Cause::PasswordRefused:
        return QStringLiteral("سرور پایگاه داده رمز عبور کاربر «%1» را نپذیرفت. رمز را (در PGPASSWORD یا فایل "
                              "\u200E.pgpass یا نشانی سرور) درست کنید و دوباره امتحان کنید.")
            .arg(role);
    case Cause::PasswordMissing:
        return QStringLiteral("سرور پایگاه داده برای کاربر «%1» رمز عبور می‌خواهد و رمزی داده نشده است. رمز را "
                              "در PGPASSWORD یا فایل \u200E.pgpass بگذارید و دوباره امتحان کنید.")
            .arg(role);
    case Cause::UnknownUser:
        return QStringLiteral("سرور پایگاه داده کاربری به نام «%1» نمی‌شناسد. نام کاربر را در نشانی سرور بررسی کنید.")
            .arg(role);
    case Cause::NotLetIn:
        // The server's access rules do not let this computer or this user in.
        return QStringLiteral("سرور پایگاه داده به این رایانه یا کاربر «%1» اجازه اتصال نمی‌دهد. از مسئول سرور "
                              "بخواهید در تنظیمات دسترسی سرور (pg_hba.conf) آن را اضافه کند.")
            .arg(role);
    case Cause::ServerUnreachable:
        // The database server cannot be reached: check that it is on and the network is connected.
        return QStringLiteral("سرور پایگاه داده در دسترس نیست:\n%1\nروشن بودن سرور و وصل بودن شبکه را بررسی کنید "
                              "و دوباره امتحان کنید.")
            .arg(where);
    case Cause::DatabaseMissing:
        return QStringLiteral("این پایگاه داده روی سرور نیست:\n%1\nنام پایگاه داده را در نشانی سرور بررسی کنید.")
            .arg(where);
    case Cause::NoTables:
        // The server database has no register yet: make it once with orv init-db, or bring a shop over.
        return QStringLiteral("پایگاه داده روی سرور هنوز جدول‌های برنامه را ندارد:\n%1\nیک بار آنها را با دستور "
                              "orv init-db بسازید، یا رسیدهای موجود را با orv copy-db به آن بیاورید.")
            .arg(where);
    case Cause::NoRights:
        // The server user may not work with the program's tables: the administrator must grant it.
        return QStringLiteral("کاربر «%1» روی سرور پایگاه داده اجازه کار با جدول‌های برنامه (%2) را ندارد. از "
                              "مسئول سرور بخواهید این اجازه را به این کاربر بدهد.")
            .arg(role, tables.isEmpty() ? QStringLiteral("PAZIRESH, Colors, Models, Setting") : tables);
    case Cause::Other:
        break;
    }
    // The database was not opened; the system's own cause, in Persian where it is a known one.
    const QString cause = FailureText::forClerk(detail);
    return QStringLiteral("پایگاه داده باز نشد:\n%1").arg(where)
        + (cause != detail ? QStringLiteral("\n") + cause.section(QLatin1Char('\n'), 0, 0) : QString());
}

QString OpenFailure::readOnlyMessage(const QString& place)
{
    // "This file or folder is read-only; the database was not opened, so that nothing is left that the
    // program could not write later: PATH. Allow writing to it (or unlock the stick) and open again."
    return QStringLiteral("این فایل یا پوشه فقط خواندنی است و پایگاه داده باز نشد تا فایلی نماند "
                          "که برنامه بعداً نتواند در آن بنویسد:\n%1\n"
                          "اجازه نوشتن آن را بدهید (یا قفل نوشتن فلش را بردارید) و دوباره باز کنید.")
        .arg(place);
}

} // namespace orv
