/*
 * Maps a status text to a Stage by comparing normalized forms. The stored text and the three menu
 * texts all pass through compared(), so spacing and Arabic or Persian letter forms do not split
 * one status into two. Any text that matches none of the three counts as still in the workshop.
 */
#include "core/counter/RepairStatus.h"

#include "core/data/PersianText.h"

namespace orv {

namespace {

// Without blanks and zero-width non-joiners, Arabic letters as the Persian ones.
QString compared(const QString& text)
{
    QString result;
    for (const QChar c : PersianText::searchForm(text)) {
        if (!c.isSpace() && c != QChar(0x200C))
            result += c;
    }
    return result;
}

} // namespace

QString RepairStatus::ready()
{
    return QStringLiteral("آماده");
}

QString RepairStatus::delivered()
{
    return QStringLiteral("تحویل شده");
}

QString RepairStatus::notRepairable()
{
    return QStringLiteral("غیرقابل تعمیر");
}

RepairStatus::Stage RepairStatus::stageOf(const QString& status)
{
    // These forms are computed once, on the first call, and reused for every status after that.
    static const QString readyForm = compared(ready());
    static const QString deliveredForm = compared(delivered());
    static const QString notRepairableForm = compared(notRepairable());
    const QString form = compared(status);
    if (form == readyForm)
        return Stage::Ready;
    if (form == deliveredForm)
        return Stage::Delivered;
    if (form == notRepairableForm)
        return Stage::NotRepairable;
    return Stage::InWorkshop;
}

} // namespace orv
