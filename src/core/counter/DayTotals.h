#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace orv {

// The counter's work over a range of days (both ends included), counted from what the receipts keep: the
// date in, the delivery date, the status and the amounts. The store keeps no day on which a status
// changed, so a device counts as delivered on its delivery date, and "ready" and "waiting" are the
// devices' state now.
struct DayTotals
{
    QDate from;
    QDate to;
    int takenIn = 0;     // receipts whose date in lies in the range
    int delivered = 0;   // devices delivered ("تحویل شده") whose delivery date lies in the range
    int ready = 0;       // devices taken in by the range's end that are ready now, waiting for the customer
    int waiting = 0;     // devices taken in by the range's end that are still in the workshop
    QVariant deposits;     // the deposits of the receipts taken in, exact (Money's forms)
    QVariant finalCharges; // the final charges of the devices delivered, exact
    int amountsLeftOut = 0; // stored amounts that are no number, left out of the sums

    // Reads the totals on the connection. Dates are read whatever digits or form they were typed in.
    static DayTotals read(const QString& connectionName, QDate from, QDate to);
};

} // namespace orv
