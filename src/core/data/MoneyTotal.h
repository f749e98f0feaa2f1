#pragma once

#include <QVariant>

namespace orv {

// The exact sum of amounts, in the forms Money knows (whole numbers, decimal text, what a store hands back).
// It counts in ten-thousandths, the finest part an amount carries, in a 128-bit integer: no decimal is
// lost, and no sum of amounts of 18 whole digits runs over.
class MoneyTotal
{
public:
    // Adds an amount; a null amount adds nothing. An amount that is no number (text a store kept in a money
    // column), or that has more than four decimals, is left out: false.
    bool add(const QVariant& amount);

    // The sum, in Money's forms: a whole sum as a 64-bit integer where it fits, otherwise decimal text
    // ("1250000.5"). Zero when nothing was added.
    QVariant value() const;

private:
    __int128 m_units = 0; // ten-thousandths
};

} // namespace orv
