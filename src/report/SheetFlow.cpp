#include "report/SheetFlow.h"

#include "report/FontSubstitutions.h"
#include "report/ReceiptFieldFormatter.h"
#include "report/TextBoxLayout.h"

#include <QFont>

#include <algorithm>
#include <numeric>

namespace orv {

namespace {

// Room enough for any text of a receipt to run down in.
constexpr qreal kOpenHeightMm = 2000;
// Edges this close count as touching: a rule drawn at a box's bottom edge lies below the box.
constexpr qreal kToleranceMm = 0.01;

// The height a stretching box needs for its whole text, set as the sheet sets it but never smaller.
qreal neededHeightMm(const ReportObject& object, const QString& text)
{
    QFont font(object.fontFamily);
    font.setPointSizeF(object.fontPointSize);
    font.setBold(object.fontBold);
    TextBoxLayout::Style style;
    style.horizontal = object.horizontalAlignment;
    style.vertical = ReportObject::VerticalAlignment::Top;
    style.amount = object.contentSource == ReportObject::ContentSource::ReceiptField
                   && ReceiptFieldFormatter::isMoneyColumn(object.content);
    style.direction = object.contentSource == ReportObject::ContentSource::FixedText ? Qt::LeftToRight
                                                                                     : Qt::LayoutDirectionAuto;
    const QRectF open(object.geometryMm.topLeft(), QSizeF(object.geometryMm.width(), kOpenHeightMm));
    return TextBoxLayout(text, font, open, style).contentHeightMm();
}

}  // namespace

ReportTemplate SheetFlow::fitted(const ReportTemplate& sheet, const QStringList& contents)
{
    if (!sheet.page.growsWithContent)
        return sheet;
    FontSubstitutions::install();
    const QList<ReportObject>& objects = sheet.objects;
    const int count = int(objects.size());

    // How much taller each object becomes.
    QList<qreal> growth(count, 0);
    for (int i = 0; i < count; ++i) {
        if (objects[i].stretches && !contents.value(i).isEmpty())
            growth[i] = qMax<qreal>(0, neededHeightMm(objects[i], contents[i]) - objects[i].geometryMm.height());
    }

    // Top to bottom: an object moves down as far as the lowest bottom edge above it went down.
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return objects[a].geometryMm.top() < objects[b].geometryMm.top();
    });
    QList<qreal> shift(count, 0);
    qreal pageGrowth = 0;
    for (int placed = 0; placed < count; ++placed) {
        const int i = order[placed];
        qreal moved = 0;
        for (int before = 0; before < placed; ++before) {
            const int above = order[before];
            if (objects[above].geometryMm.bottom() <= objects[i].geometryMm.top() + kToleranceMm)
                moved = qMax(moved, shift[above] + growth[above]);
        }
        shift[i] = moved;
        pageGrowth = qMax(pageGrowth, moved + growth[i]);
    }

    ReportTemplate result = sheet;
    for (int i = 0; i < count; ++i) {
        QRectF& box = result.objects[i].geometryMm;
        box.translate(0, shift[i]);
        box.setHeight(box.height() + growth[i]);
    }
    result.page.sizeMm.rheight() += pageGrowth;
    return result;
}

}  // namespace orv
