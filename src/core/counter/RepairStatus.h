#pragma once

#include <QString>

namespace orv {

// What a receipt's status text says about the device, for the lists and totals of the counter. The status
// is free text that the status menu fills; a text read here counts whatever blanks stand around or inside
// it and whichever keyboard typed its letters.
class RepairStatus
{
public:
    enum class Stage {
        InWorkshop,   // "درحال انجام", "درحال تعمیر", "منتظر قطعه", and any other text, or none
        Ready,        // "آماده": repaired, waiting for the customer
        Delivered,    // "تحویل شده"
        NotRepairable // "غیرقابل تعمیر"
    };

    static Stage stageOf(const QString& status);

    // The status texts as the status menu writes them.
    static QString ready();
    static QString delivered();
    static QString notRepairable();
};

} // namespace orv
