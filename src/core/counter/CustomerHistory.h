#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace orv {

// A customer's other receipts, found by telephone number (TelephoneNumber): "what did I bring last time?"
class CustomerHistory
{
public:
    struct Entry
    {
        qlonglong number = 0;
        QString dateIn;
        QString name;
        QString company;
        QString model;
        QString status;
        QVariant finalCharge; // in Money's forms; null when none
    };

    // Every receipt but `exceptNumber` (0: none) whose telephone number matches `telephone`, newest first:
    // by date in, then by number; receipts whose date in is no date come last. A number without a digit
    // finds nothing: receipts left without a number are no one customer's.
    static QList<Entry> read(const QString& connectionName, const QString& telephone, qlonglong exceptNumber);

    // Whether `telephone` holds anything to look for.
    static bool canSearch(const QString& telephone);
};

} // namespace orv
