#include "report/ReportPage.h"

#include <QPageSize>

namespace orv {

QPageLayout ReportPage::pageLayout() const
{
    // QPageSize is always described upright; the orientation turns it.
    const QSizeF upright(qMin(sizeMm.width(), sizeMm.height()), qMax(sizeMm.width(), sizeMm.height()));
    const QPageSize pageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(pageSize, orientation, marginsMm, QPageLayout::Millimeter, QMarginsF());
}

}  // namespace orv
