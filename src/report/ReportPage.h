#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>

namespace orv {

// The sheet of a report template: its size as it lies in front of the reader
// (landscape sheets are wider than high), orientation and margins in mm.
struct ReportPage {
    QSizeF sizeMm;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm;
    // The smallest type (points) a text of the sheet is set in to fit its box; smaller would not be read.
    qreal smallestTextPointSize = 0;
    // A page cut from a roll: `sizeMm` holds its least height, and it is as long as its content needs
    // (texts that stretch push what lies below them down, and the page with them).
    bool growsWithContent = false;

    // Paper size, orientation and margins for a printer or PDF writer.
    QPageLayout pageLayout() const;
};

}  // namespace orv
