/*
 * Lists the other receipts with a given telephone number. showFor() first checks that the number
 * can be searched, then reads the matching entries through the shared connection, leaving out the
 * receipt already shown. It fills the ListTable and titles the window with the count found. A
 * double-click passes a receipt number to the main window, and this window hides only when that
 * receipt opens.
 */
#include "gui/counter/CustomerHistoryWindow.h"

#include "ui_CustomerHistoryWindow.h"

#include "core/data/Money.h"
#include "core/data/SharedData.h"
#include "core/text/LeftToRight.h"
#include "gui/app/ProgramWindows.h"
#include "gui/app/Prompts.h"
#include "gui/register/MainWindow.h"

namespace orv {

CustomerHistoryWindow::CustomerHistoryWindow(ProgramWindows& windows, QWidget* parent)
    : ProgramWindow(windows, parent), m_ui(std::make_unique<Ui::CustomerHistoryWindow>())
{
    m_ui->setupUi(this);
    placeAt(403, 260, width(), height());
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    m_ui->ListGrid->setColumns({{QStringLiteral("شماره رسید"), 70, Qt::AlignCenter},
                                {QStringLiteral("تاریخ ورود"), 76, Qt::AlignCenter},
                                {QStringLiteral("نام مشتری"), 120, right},
                                {QStringLiteral("دستگاه"), 140, right},
                                {QStringLiteral("وضعیت"), 84, Qt::AlignCenter},
                                {QStringLiteral("هزینه نهایی"), 90, right}});
    connect(m_ui->ListGrid, &ListTable::receiptChosen, this, &CustomerHistoryWindow::openReceipt);
    connect(m_ui->ButtonClose, &QPushButton::clicked, this, &QWidget::close);
}

CustomerHistoryWindow::~CustomerHistoryWindow() = default;

bool CustomerHistoryWindow::showFor(const QString& telephone, qlonglong shownNumber, QWidget* asker)
{
    // The check comes before any connection is made; on refusal the message stands over `asker`,
    // and this window is neither filled nor shown.
    if (!CustomerHistory::canSearch(telephone)) {
        // "This receipt has no telephone number to look for."
        Prompts::inform(asker, QStringLiteral("شماره تماسی در این رسید نیست که سوابق مشتری با آن پیدا شود."));
        return false;
    }
    windows().data().ensureConnected();
    // shownNumber lets the read leave out the receipt already open in the receipt window; 0 leaves
    // none out.
    m_entries = CustomerHistory::read(windows().data().connectionName(), telephone, shownNumber);
    QList<std::pair<qlonglong, QStringList>> rows;
    for (const CustomerHistory::Entry& entry : std::as_const(m_entries)) {
        // The device text is built as in the call list: company and model trimmed, joined with a
        // space, trimmed again.
        rows.append({entry.number,
                     {QString::number(entry.number), entry.dateIn, entry.name,
                      QStringList{entry.company.trimmed(), entry.model.trimmed()}.join(QLatin1Char(' ')).trimmed(),
                      entry.status, Money::grouped(entry.finalCharge)}});
    }
    m_ui->ListGrid->setRows(rows);
    // The number is isolated as left-to-right text so its digits keep their order inside the
    // right-to-left title.
    const QString number = LeftToRight::isolate(telephone.trimmed());
    // "No other receipt with the telephone number N." / "N other receipts with the telephone number N."
    m_ui->LabelTitle->setText(m_entries.isEmpty()
                                  ? QStringLiteral("رسید دیگری با شماره تماس %1 نیست.").arg(number)
                                  : QStringLiteral("%1 رسید دیگر با شماره تماس %2").arg(m_entries.size()).arg(number));
    // Raised and activated as well as shown, so a window that is already open comes to the front
    // over the receipt window.
    show();
    raise();
    activateWindow();
    return true;
}

void CustomerHistoryWindow::openReceipt(qlonglong number)
{
    if (windows().main()->openReceipt(number, this))
        hide();
}

} // namespace orv
