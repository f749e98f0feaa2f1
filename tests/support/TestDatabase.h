#pragma once

#include <QString>
#include <QTemporaryDir>

namespace orv {

// A fresh register database in a temporary folder, opened under its own connection name.
class TestDatabase
{
public:
    explicit TestDatabase(const QString& connectionName = QStringLiteral("orv"));
    ~TestDatabase();

    QString path() const { return m_path; }
    QString connectionName() const { return m_connection; }
    QString folder() const { return m_dir.path(); }

    // Adds a receipt with the given column values; returns its number.
    qint64 addReceipt(const QVariantMap& values);
    // Runs a statement with bound values; fails the test on error.
    void exec(const QString& statement, const QVariantList& values = {});
    QVariant scalar(const QString& statement, const QVariantList& values = {});

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_connection;
};

} // namespace orv
