#pragma once

#include "report/SheetPrintJob.h"

#include <QDialog>
#include <QPrinter>

#include <functional>

class QAction;
class QPrintPreviewWidget;

namespace orv {

// The print preview of a printed document (receipt sheets, the call list, the day's totals): its sheets at
// 100 %, zoom and page commands, "چاپ" to a printer and "ذخیره PDF" to a file. Printing to a file goes
// only through the program's own save dialog: Qt's print dialog is shown without its "print to file",
// because it would open the named file itself to check it, and opening and closing the database drops the
// locks SQLite holds on it.
class SheetPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    struct Document
    {
        QString name;          // what the clerk calls it in messages: "رسید", "فهرست تماس"
        QString fileName;      // what the save dialog offers, in the user's documents folder
        QString databasePath;  // never a target for the PDF
    };

    SheetPreviewDialog(const SheetPrintJob& job, const Document& document, QWidget* parent = nullptr);
    ~SheetPreviewDialog() override;

    QPrinter* printer() { return &m_printer; }
    QPrintPreviewWidget* view() const { return m_view; }
    QAction* printAction() const { return m_print; }
    QAction* savePdfAction() const { return m_savePdf; }

    // What the save dialog offers: the document's file name in the user's documents folder.
    QString suggestedPdfPath() const;

    // Shows a document's preview: modal, maximised, at 100 %.
    static void showDocument(QWidget* parent, const SheetPrintJob& job, const Document& document);
    // For tests: instead of waiting for the user, showDocument() hands the prepared dialog to `inspect` and closes it.
    static void setInspector(std::function<void(SheetPreviewDialog&)> inspect);

private:
    void paintSheets(QPrinter* target);
    void printOnPaper();
    void saveAsPdf();

    SheetPrintJob m_job;
    Document m_document;
    QPrinter m_printer;
    QPrintPreviewWidget* m_view;
    QAction* m_print;
    QAction* m_savePdf;
};

} // namespace orv
