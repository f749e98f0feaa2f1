/*
 * Builds a modal print preview around one QPrinter. The QPrintPreviewWidget calls paintSheets to
 * draw the job on that printer whenever it needs sheets, and the toolbar's zoom and page actions
 * drive the widget directly. printOnPaper hands the same printer to QPrintDialog, allows only
 * native, file-less output, and then has the preview widget print. saveAsPdf asks for a path
 * through SaveFileDialog and lets the job write the file itself, so m_printer is never pointed at
 * a file. A test inspector kept in a function-local static can take over showDocument so that no
 * event loop waits for the user.
 */
#include "gui/print/SheetPreviewDialog.h"

#include "core/platform/PrinterPort.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/Prompts.h"
#include "gui/app/SaveFileDialog.h"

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

namespace {

// The function-local static is built on first use. While it holds an empty function, showDocument
// runs the dialog normally.
std::function<void(SheetPreviewDialog&)>& inspector()
{
    static std::function<void(SheetPreviewDialog&)> inspect;
    return inspect;
}

} // namespace

void SheetPreviewDialog::setInspector(std::function<void(SheetPreviewDialog&)> inspect)
{
    // Stays in force for every later showDocument until replaced. Passing an empty function brings
    // back the normal exec().
    inspector() = std::move(inspect);
}

void SheetPreviewDialog::showDocument(QWidget* parent, const SheetPrintJob& job, const Document& document)
{
    // The dialog lives on the stack, so it is destroyed when showDocument returns, whether the
    // inspector ran or exec() did.
    SheetPreviewDialog dialog(job, document, parent);
    if (inspector()) {
        // The inspector receives the fully built dialog, and exec() is skipped, so the dialog
        // never waits for the user and is destroyed right after.
        inspector()(dialog);
        return;
    }
    dialog.exec();
}

SheetPreviewDialog::SheetPreviewDialog(const SheetPrintJob& job, const Document& document, QWidget* parent)
    : QDialog(parent),
      m_job(job),
      m_document(document),
      m_printer(QPrinter::HighResolution),
      m_view(nullptr),
      m_print(nullptr),
      m_savePdf(nullptr)
{
    setObjectName(QStringLiteral("SheetPreview"));
    setWindowTitle(QStringLiteral("پیش نمایش چاپ"));
    // Set before the preview widget is created, so the widget's first paint already uses the job's
    // paper and margins.
    m_printer.setPageLayout(job.pageLayout);
    m_printer.setCopyCount(1);
    // The widget draws on m_printer, and the same object later goes to QPrintDialog and to
    // print(), so paper chosen there and the preview's sheets agree.
    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setObjectName(QStringLiteral("preview"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &SheetPreviewDialog::paintSheets);

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon); // the clerk reads "چاپ" and "ذخیره PDF"
    // Every toolbar action gets an object name, so tests can find each one by name; its icon comes
    // from the dialog's own style.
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
    connect(m_print, &QAction::triggered, this, &SheetPreviewDialog::printOnPaper);
    connect(m_savePdf, &QAction::triggered, this, &SheetPreviewDialog::saveAsPdf);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_view, 1);
    // CustomZoom with factor 1.0 keeps the sheets at 100 % instead of refitting them to the
    // window's size.
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(1.0);
    // The whole screen, also where no window manager maximises a window.
    if (const QScreen* shown = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(shown->availableGeometry());
    // Also asks for the maximised state after the geometry above, for window managers that honour
    // it.
    setWindowState(Qt::WindowMaximized);
}

SheetPreviewDialog::~SheetPreviewDialog() = default;

void SheetPreviewDialog::paintSheets(QPrinter* target)
{
    // A non-empty nothingToPrint means the job has no sheets, so no paint is attempted and no
    // error is shown.
    if (!m_job.nothingToPrint.isEmpty())
        return; // the preview stays empty
    QString error;
    // A failed paint is reported, and the preview keeps whatever was drawn before the failure.
    if (!m_job.paint(*target, &error))
        ErrorReport::show(error);
}

void SheetPreviewDialog::printOnPaper()
{
    // With no printer installed, QPrintDialog is never opened; the message points the user to the
    // PDF command instead.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // "No printer is installed on this computer. «ذخیره PDF» keeps the receipt in a file."
        Prompts::inform(this, QStringLiteral("هیچ چاپگری روی این رایانه نصب نشده است. با «ذخیره PDF» %1 را در "
                                             "یک فایل نگه دارید.").arg(m_document.name));
        return;
    }
    // Clears any file output left on the printer before the dialog shows, so the dialog starts
    // from plain native printing.
    m_printer.setOutputFileName(QString());
    m_printer.setOutputFormat(QPrinter::NativeFormat);
    // With no printer chosen yet, the dialog opens on the system's default printer.
    if (m_printer.printerName().isEmpty())
        m_printer.setPrinterName(QPrinterInfo::defaultPrinterName());
    QPrintDialog dialog(&m_printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only paper: whatever the dialog did, no file name reaches the printer.
    if (m_printer.outputFormat() != QPrinter::NativeFormat || !m_printer.outputFileName().isEmpty()) {
        // The name is cleared again so the next attempt starts clean; nothing is printed and the
        // preview stays open.
        m_printer.setOutputFileName(QString());
        return;
    }
    // A printer that asks for a file of its own ("Microsoft Print to PDF") would let the live database be
    // chosen and overwritten: files are written through "ذخیره PDF", which refuses the database.
    if (PrinterPort::asksForFileName(m_printer.printerName())) {
        // "The printer «NAME» writes into a file instead of on paper. To keep the receipt in a file, press «ذخیره PDF»."
        Prompts::inform(this, QStringLiteral("چاپگر «%1» به جای کاغذ در فایل می‌نویسد. برای نگه‌داشتن %2 در "
                                             "فایل، «ذخیره PDF» را بزنید.")
                                  .arg(m_printer.printerName(), m_document.name));
        // Nothing is printed and the preview stays open, so the user can press «ذخیره PDF» next.
        return;
    }
    // print() has the widget emit paintRequested on m_printer again, so paintSheets draws the
    // paper copy with the same code as the screen.
    m_view->print();
    // Printing ends the dialog's exec(); a cancelled or refused print leaves it open.
    accept();
}

QString SheetPreviewDialog::suggestedPdfPath() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // DocumentsLocation can come back empty; the home folder is used instead.
    if (folder.isEmpty())
        folder = QDir::homePath();
    // For example, "/home/u/Documents" and "report.pdf" give "/home/u/Documents/report.pdf"; Qt
    // accepts '/' on every platform.
    return folder + QLatin1Char('/') + m_document.fileName;
}

void SheetPreviewDialog::saveAsPdf()
{
    // The document's databasePath goes to the save dialog with the title, suggestion, filter and
    // default suffix; Document marks that path as never a target for the PDF.
    const QString path = SaveFileDialog::ask(this, {QStringLiteral("ذخیره PDF"), suggestedPdfPath(),
                                                    QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"),
                                                    m_document.databasePath, QStringLiteral("فایل PDF ساخته نشد")});
    // An empty path means the user cancelled, so nothing is written and no message is shown.
    if (path.isEmpty())
        return;
    QString error;
    // The job writes the PDF itself rather than through m_printer, so the preview's printer keeps
    // its native output.
    if (!m_job.writePdf(path, &error)) {
        // The message names the target path first, then the job's own reason on a new line.
        ErrorReport::show(QStringLiteral("فایل PDF ساخته نشد: ") + path + QStringLiteral("\n") + error);
        return;
    }
    // "The receipt was saved in the file PATH."
    Prompts::inform(this, QStringLiteral("%1 در فایل %2 ذخیره شد.").arg(m_document.name, QDir::toNativeSeparators(path)));
}

} // namespace orv
