#pragma once

#include "report/ReceiptForm.h"
#include "report/ReceiptPrintData.h"

#include <QDialog>
#include <QPrinter>

class QAction;
class QPrintPreviewWidget;

namespace orv {

// The print preview of a receipt sheet: the sheet at 100 %, zoom and page commands, "چاپ" to a printer
// and "ذخیره PDF" to a file. Printing to a file goes only through the program's own save dialog: Qt's
// print dialog is shown without its "print to file", because it would open the named file itself to
// check it, and opening and closing the database drops the locks SQLite holds on it.
class ReceiptPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    ReceiptPreviewDialog(ReceiptForm form, const ReceiptPrintData& data, const QString& databasePath,
                         QWidget* parent = nullptr);
    ~ReceiptPreviewDialog() override;

    QPrinter* printer() { return &m_printer; }
    QPrintPreviewWidget* view() const { return m_view; }
    QAction* printAction() const { return m_print; }
    QAction* savePdfAction() const { return m_savePdf; }

    // What the save dialog offers: "رسید-<number>.pdf" in the user's documents folder.
    QString suggestedPdfPath() const;

private:
    void paintSheets(QPrinter* target);
    void printOnPaper();
    void saveAsPdf();

    ReceiptForm m_form;
    ReceiptPrintData m_data;
    QString m_databasePath;
    QPrinter m_printer;
    QPrintPreviewWidget* m_view;
    QAction* m_print;
    QAction* m_savePdf;
};

} // namespace orv
