#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace orv {

// The devices that are ready and not yet collected: whom to call.
class CallList
{
public:
    struct Entry
    {
        qlonglong number = 0;
        QString name;
        QString telephone;
        QString company;
        QString model;
        QString dateIn;
        QString dateOut;
        QString place;
        // Days since the device was due (its delivery date, or the date it came in when it has none);
        // 0 while that day has not passed; -1 when neither date is a date.
        int daysWaiting = -1;
    };

    // Every receipt whose status is "آماده", oldest first by the day it was due (equal days by receipt
    // number), those without a date last.
    static QList<Entry> read(const QString& connectionName, QDate today);

    // The day the days waiting are counted from: the delivery date, else the date in; invalid when neither
    // text is a date.
    static QDate dueDate(const QString& dateIn, const QString& dateOut);
};

} // namespace orv
