#include "core/data/ServerAddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>
#include <QUrlQuery>

namespace orv {

namespace {

// Messages are written in English, as the commands print them; the windows show them in Persian
// (PersianMessages translates them).
QString translated(const char* source)
{
    return QCoreApplication::translate("ServerAddress", source);
}

// A libpq connection value: quoted when it holds blanks, quotes or backslashes.
QString optionValue(const QString& value)
{
    if (!value.isEmpty() && !value.contains(QLatin1Char(' ')) && !value.contains(QLatin1Char('\''))
        && !value.contains(QLatin1Char('\\')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Seconds a connection attempt may take before the action that needs it reports the server unreachable.
constexpr int connectTimeout = 5;

// Limits that keep a window from waiting on the server without end. A network that drops without a word
// is noticed by TCP keepalives while the connection is idle (probes after 5 s, every 2 s, 3 unanswered:
// about 11 s) and by the user timeout while sent data goes unacknowledged (10 s); a statement may run
// 10 s on the server and wait 4 s for a lock held by another counter. Long jobs (copies, backups,
// exports) lift the statement limit for themselves; ServerTimeLimit is the client's own last resort.
const char* const timeLimits[] = {"keepalives=1", "keepalives_idle=5", "keepalives_interval=2",
                                  "keepalives_count=3", "tcp_user_timeout=10000"};
const QString serverSettings = QStringLiteral("-c client_min_messages=warning -c statement_timeout=10s "
                                              "-c lock_timeout=4s");

} // namespace

bool ServerAddress::isServerUri(const QString& location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::optional<ServerAddress> ServerAddress::parse(const QString& location, QString* error)
{
    if (!isServerUri(location))
        return std::nullopt;
    const QUrl url(location, QUrl::StrictMode);
    if (!url.isValid()) {
        if (error)
            *error = translated("'%1' is not a valid server address: %2").arg(shown(location), url.errorString());
        return std::nullopt;
    }
    ServerAddress address;
    address.m_host = url.host(QUrl::FullyDecoded);
    address.m_port = url.port(-1);
    address.m_user = url.userName(QUrl::FullyDecoded);
    address.m_password = url.password(QUrl::FullyDecoded);
    address.m_database = url.path(QUrl::FullyDecoded).mid(1);
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host")) {
            address.m_host = value;
        } else if (key == QLatin1String("port")) {
            bool ok = false;
            address.m_port = value.toInt(&ok);
            if (!ok || address.m_port <= 0 || address.m_port > 65535) {
                if (error)
                    *error = translated("'%1': the port '%2' is no port number").arg(shown(location), value);
                return std::nullopt;
            }
        } else if (key == QLatin1String("user")) {
            address.m_user = value;
        } else if (key == QLatin1String("password")) {
            address.m_password = value;
        } else if (key == QLatin1String("dbname")) {
            address.m_database = value;
        } else {
            address.m_options << key + QLatin1Char('=') + optionValue(value);
        }
    }
    const QString given = address.m_options.join(QLatin1Char(' '));
    if (!given.contains(QLatin1String("connect_timeout=")))
        address.m_options << QStringLiteral("connect_timeout=%1").arg(connectTimeout);
    for (const char* limit : timeLimits) {
        const QString option = QLatin1String(limit);
        if (!given.contains(option.section(QLatin1Char('='), 0, 0) + QLatin1Char('=')))
            address.m_options << option;
    }
    // The server's notices ("already exists, skipping") are not for the user.
    if (!given.contains(QLatin1String("options=")))
        address.m_options << QStringLiteral("options=") + optionValue(serverSettings);
    return address;
}

QString ServerAddress::shown(const QString& location)
{
    if (!isServerUri(location))
        return QDir::toNativeSeparators(location); // a file is shown as the system writes its names
    QUrl url(location);
    if (!url.isValid())
        return location.section(QLatin1Char('@'), -1); // whatever came before '@' may hold the password
    url.setPassword(QString());
    QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("password"))) {
        query.removeAllQueryItems(QStringLiteral("password"));
        url.setQuery(query);
    }
    return url.toString(QUrl::DecodeReserved);
}

QString ServerAddress::shown() const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    const bool socket = m_host.startsWith(QLatin1Char('/'));
    if (!socket) {
        url.setHost(m_host);
        url.setPort(m_port);
    }
    url.setUserName(m_user);
    url.setPath(QLatin1Char('/') + m_database);
    QUrlQuery query;
    if (socket)
        query.addQueryItem(QStringLiteral("host"), m_host);
    if (socket && m_port > 0)
        query.addQueryItem(QStringLiteral("port"), QString::number(m_port));
    url.setQuery(query);
    return url.toString(QUrl::DecodeReserved);
}

void ServerAddress::applyTo(QSqlDatabase& db) const
{
    db.setHostName(m_host);
    db.setPort(m_port);
    db.setUserName(m_user);
    db.setPassword(m_password);
    db.setDatabaseName(m_database);
    db.setConnectOptions(m_options.join(QLatin1Char(';')));
}

ServerAddress ServerAddress::withDatabase(const QString& name) const
{
    ServerAddress other = *this;
    other.m_database = name;
    return other;
}

} // namespace orv
