#pragma once

#include <QByteArray>
#include <QString>

namespace orv {

// Reads one member of a zip file (a workbook is one), inflated: the tests look into what the program
// wrote without an unzip program, on every system the tests run on.
class ZipMember
{
public:
    // The member's bytes, or an empty array with `error` set.
    static QByteArray read(const QString& zipPath, const QString& member, QString* error = nullptr);
};

} // namespace orv
