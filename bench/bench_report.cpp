// Time to render one receipt sheet of each form to a PDF file (median of 50 runs).
// Usage: bench_report [OUTPUT_FOLDER]   (keeps the last PDF of each form there)

#include "report/ReceiptForm.h"
#include "report/ReceiptPrintData.h"
#include "report/ReceiptPrinter.h"

#include "SampleReceipt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace orv;

int main(int argc, char** argv)
{
    // Set only when unset, so a platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // draws to files only
    QGuiApplication app(argc, argv);
    // Used only when no folder is given, and deleted on exit together with its PDFs.
    QTemporaryDir scratch;
    const QString outputFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    QDir().mkpath(outputFolder);

    // One sample receipt with sample settings serves every run of every form.
    ReceiptPrintData data;
    data.receiptRows = {orv::bench::sampleReceipt()};
    data.settings = orv::bench::sampleSettings();

    QTextStream out(stdout);
    constexpr int kRuns = 50;
    for (const ReceiptForm form : {ReceiptForm::A5Single, ReceiptForm::A4TwoCopies, ReceiptForm::A5TwoCopies}) {
        // Every run writes to the same path, so the folder keeps the last PDF of each form.
        const QString path = QDir(outputFolder).filePath(receiptFormTemplateName(form) + QStringLiteral(".pdf"));
        QString error;
        // The first run also loads the template and the fonts.
        QElapsedTimer first;
        first.start();
        // Only this first run is checked for failure and timed apart; the later runs' results are
        // not checked.
        if (!ReceiptPrinter::renderToPdf(form, data, path, &error)) {
            out << "failed: " << error << Qt::endl;
            return 1;
        }
        const qint64 firstNs = first.nsecsElapsed();
        std::vector<qint64> times;
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer timer;
            timer.start();
            ReceiptPrinter::renderToPdf(form, data, path, &error);
            times.push_back(timer.nsecsElapsed());
        }
        // After sorting, index 25 of 50 (the upper middle) is the median and the last entry is the
        // maximum.
        std::sort(times.begin(), times.end());
        // The field width -4 left-aligns the form name, padded to four characters.
        out << QStringLiteral("%1 (%2): first %3 ms, median %4 ms, max %5 ms over %6 runs\n")
                   .arg(receiptFormName(form), -4)
                   .arg(receiptFormTemplateName(form))
                   .arg(firstNs / 1e6, 0, 'f', 1)
                   .arg(times[times.size() / 2] / 1e6, 0, 'f', 1)
                   .arg(times.back() / 1e6, 0, 'f', 1)
                   .arg(kRuns);
    }
    return 0;
}
