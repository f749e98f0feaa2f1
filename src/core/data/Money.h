#pragma once

#include <QString>
#include <QVariant>

namespace orv {

// Amounts of the money columns. They are kept exactly: whole amounts as 64-bit integers, amounts with
// decimals (up to four, as old files carry them) as decimal text, which the database stores as a number.
class Money
{
public:
    // Parses what a user typed ("1250000", "12500.5", Persian digits too). Empty text is no amount (null).
    // Returns false for anything else, leaving `amount` untouched.
    static bool parse(const QString& text, QVariant* amount);

    // The amount in its plain display form: "1250000", "12500.5"; "" for null.
    static QString toText(const QVariant& amount);
    // An amount as read from a store, in the form a database file gives it: a whole amount as an integer,
    // others as a double. A server hands amounts over as exact decimal text ("1250000.0000").
    static QVariant fromStore(const QVariant& amount);

    // The amount with thousands separators: "1,250,000", "12,500.5"; "" for null.
    static QString grouped(const QVariant& amount);

    // A character that can occur in an amount as typed (digits of any script, '.', '-').
    static bool isAmountCharacter(QChar c);
};

} // namespace orv
