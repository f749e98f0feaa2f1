#include "gui/receipt/ReceiptWindow.h"

#include "core/data/SharedData.h"
#include "core/data/TableDataSet.h"
#include "gui/app/ProgramWindows.h"
#include "gui/data/DBEdit.h"

namespace orv {

ReceiptWindow::ReceiptWindow(ProgramWindows& windows, QWidget* parent)
    : ProgramWindow(windows, parent), m_colourEdit(new DBEdit(this))
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("ثبت و ویرایش اطلاعات"));
    placeAt(390, 110, 646, 541);
    m_colourEdit->setObjectName(QStringLiteral("DBEdit6"));
    m_colourEdit->setGeometry(439, 139, 84, 26);
    m_colourEdit->bind(windows.data().receiptsSource(), QStringLiteral("partcolor"));
}

void ReceiptWindow::newEntry()
{
    windows().data().receipts()->insert();
    m_colourEdit->hide();
}

void ReceiptWindow::showColourEdit()
{
    m_colourEdit->show();
}

} // namespace orv
