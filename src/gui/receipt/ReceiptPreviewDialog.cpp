/*
 * Builds the receipt's print preview around one QPrinter. The page layout comes from
 * ReceiptPrinter for the chosen form, and whenever the preview widget needs sheets it draws them
 * with ReceiptPrinter::paint. printOnPaper hands the same printer to QPrintDialog, allows only
 * native, file-less output, and then has the widget print. saveAsPdf asks for a path through
 * SaveFileDialog, offering a name built from the first receipt row's number, and has
 * ReceiptPrinter render the PDF straight to that path.
 */
#include "gui/receipt/ReceiptPreviewDialog.h"

#include "gui/app/ErrorReport.h"
#include "gui/app/Prompts.h"
#include "gui/app/SaveFileDialog.h"
#include "report/ReceiptPrinter.h"

#include <QAction>
#include <QGuiApplication>
#include <QDir>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

ReceiptPreviewDialog::ReceiptPreviewDialog(ReceiptForm form, const ReceiptPrintData& data, const QString& databasePath,
                                           QWidget* parent)
    : QDialog(parent),
      m_form(form),
      m_data(data),
      m_databasePath(databasePath),
      m_printer(QPrinter::HighResolution),
      m_view(nullptr),
      m_print(nullptr),
      m_savePdf(nullptr)
{
    setObjectName(QStringLiteral("ReceiptPreview"));
    setWindowTitle(QStringLiteral("پیش نمایش چاپ"));
    m_printer.setPageLayout(ReceiptPrinter::pageLayout(form, data)); // a roll's receipt as long as its content
    m_printer.setCopyCount(1);
    // The widget draws on m_printer, the same object that later goes to QPrintDialog and to
    // print(), so the paper copy matches the preview.
    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setObjectName(QStringLiteral("preview"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReceiptPreviewDialog::paintSheets);

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon); // the clerk reads "چاپ" and "ذخیره PDF"
    // Object names on each action let tests find them; icons come from the dialog's style.
    const auto add = [this, tools](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        QAction* action = tools->addAction(style()->standardIcon(icon), text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    m_print = add("PrintAction", QStringLiteral("چاپ"), QStyle::SP_DialogOkButton);
    m_savePdf = add("SavePdfAction", QStringLiteral("ذخیره PDF"), QStyle::SP_DialogSaveButton);
    tools->addSeparator();
    connect(add("ZoomInAction", QStringLiteral("بزرگ‌نمایی"), QStyle::SP_ArrowUp), &QAction::triggered, m_view,
            [this] { m_view->zoomIn(); });
    connect(add("ZoomOutAction", QStringLiteral("کوچک‌نمایی"), QStyle::SP_ArrowDown), &QAction::triggered, m_view,
            [this] { m_view->zoomOut(); });
    connect(add("FitWidthAction", QStringLiteral("هم‌عرض پنجره"), QStyle::SP_TitleBarMaxButton), &QAction::triggered,
            m_view, &QPrintPreviewWidget::fitToWidth);
    connect(add("FitPageAction", QStringLiteral("کل برگ"), QStyle::SP_TitleBarNormalButton), &QAction::triggered,
            m_view, &QPrintPreviewWidget::fitInView);
    tools->addSeparator();
    connect(add("PriorPageAction", QStringLiteral("برگ قبلی"), QStyle::SP_ArrowRight), &QAction::triggered, m_view,
            [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
    connect(add("NextPageAction", QStringLiteral("برگ بعدی"), QStyle::SP_ArrowLeft), &QAction::triggered, m_view,
            [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
    connect(m_print, &QAction::triggered, this, &ReceiptPreviewDialog::printOnPaper);
    connect(m_savePdf, &QAction::triggered, this, &ReceiptPreviewDialog::saveAsPdf);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_view, 1);
    // CustomZoom with factor 1.0 shows the receipt at 100 % instead of fitting it to the window.
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(1.0);
    // The whole screen, also where no window manager maximises a window.
    if (const QScreen* shown = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(shown->availableGeometry());
    // The maximised state is asked for too, after the explicit geometry, for window managers that
    // honour it.
    setWindowState(Qt::WindowMaximized);
}

ReceiptPreviewDialog::~ReceiptPreviewDialog() = default;

void ReceiptPreviewDialog::paintSheets(QPrinter* target)
{
    // Stays empty unless ReceiptPrinter::paint fails and fills it.
    QString error;
    // No receipt row: nothing to paint, and the preview stays empty.
    if (!m_data.receiptRows.isEmpty() && !ReceiptPrinter::paint(m_form, m_data, *target, &error))
        ErrorReport::show(error);
}

void ReceiptPreviewDialog::printOnPaper()
{
    // With no printer installed, the print dialog is never opened; the message points to the PDF
    // command.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // "No printer is installed on this computer. «ذخیره PDF» keeps the receipt in a file."
        Prompts::inform(this, QStringLiteral("هیچ چاپگری روی این رایانه نصب نشده است. با «ذخیره PDF» رسید را در "
                                             "یک فایل نگه دارید."));
        return;
    }
    // Removes any file output left from earlier, so the dialog starts from plain native printing.
    m_printer.setOutputFileName(QString());
    m_printer.setOutputFormat(QPrinter::NativeFormat);
    // With no printer chosen yet, the dialog opens on the system default.
    if (m_printer.printerName().isEmpty())
        m_printer.setPrinterName(QPrinterInfo::defaultPrinterName());
    QPrintDialog dialog(&m_printer, this);
    // The dialog's own print-to-file choice is hidden, so a file can only be written through
    // saveAsPdf.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only paper: whatever the dialog did, no file name reaches the printer.
    if (m_printer.outputFormat() != QPrinter::NativeFormat || !m_printer.outputFileName().isEmpty()) {
        // Cleared again for the next attempt; nothing is printed and the preview stays open.
        m_printer.setOutputFileName(QString());
        return;
    }
    // The widget emits paintRequested on m_printer, so paintSheets draws the paper copy with the
    // same code as the screen.
    m_view->print();
    // Only a print that was actually sent closes the preview.
    accept();
}

QString ReceiptPreviewDialog::suggestedPdfPath() const
{
    // DocumentsLocation may be empty; the home folder takes its place.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    // The number comes from the first receipt row's ResidNum; with no rows it is empty and the
    // name has no number after the dash.
    const QString number = m_data.receiptRows.isEmpty() ? QString()
                                                        : m_data.receiptRows.first().value(QStringLiteral("ResidNum")).toString();
    // For example, ResidNum 1520 and "/home/u/Documents" give "/home/u/Documents/رسید-1520.pdf".
    return folder + QStringLiteral("/رسید-") + number + QStringLiteral(".pdf");
}

void ReceiptPreviewDialog::saveAsPdf()
{
    // The database path goes to the save dialog with the title, suggested path, filter, default
    // suffix and failure title.
    const QString path = SaveFileDialog::ask(this, {QStringLiteral("ذخیره PDF"), suggestedPdfPath(),
                                                    QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"),
                                                    m_databasePath, QStringLiteral("فایل PDF ساخته نشد")});
    // An empty path means the user cancelled: nothing is written and no message is shown.
    if (path.isEmpty())
        return;
    QString error;
    // The PDF is rendered again from the form and data straight to the path, not through
    // m_printer, so the preview's printer keeps its native output.
    if (!ReceiptPrinter::renderToPdf(m_form, m_data, path, &error)) {
        // The message names the target path, then ReceiptPrinter's reason on a new line.
        ErrorReport::show(QStringLiteral("فایل PDF ساخته نشد: ") + path + QStringLiteral("\n") + error);
        return;
    }
    Prompts::inform(this, QStringLiteral("رسید در فایل %1 ذخیره شد.").arg(QDir::toNativeSeparators(path))); // "The receipt was saved in the file PATH."
}

} // namespace orv
