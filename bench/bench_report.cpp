// Time to render one receipt sheet of each form to a PDF file (median of 50 runs).
// Usage: bench_report [OUTPUT_FOLDER]   (keeps the last PDF of each form there)

#include "report/ReceiptForm.h"
#include "report/ReceiptPrintData.h"
#include "report/ReceiptPrinter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace orv;

namespace {

QVariantMap sampleReceipt()
{
    return {
        {QStringLiteral("ResidNum"), 12345678},
        {QStringLiteral("moshtariname"), QStringLiteral("محمدرضا احمدی نژاد")},
        {QStringLiteral("MoshtariAddress"), QStringLiteral("تهران، خیابان انقلاب، کوچه بهار، پلاک ۱۲")},
        {QStringLiteral("moshtariTel"), QStringLiteral("09121234567 - 02166554433")},
        {QStringLiteral("partCompany"), QStringLiteral("سامسونگ")},
        {QStringLiteral("partModel"), QStringLiteral("Galaxy S21 Ultra مشکی ۲۵۶ گیگ")},
        {QStringLiteral("partcolor"), QStringLiteral("مشکی")},
        {QStringLiteral("PartSN"), QStringLiteral("R58Nx12abc")},
        {QStringLiteral("datein"), QStringLiteral("1403/05/12")},
        {QStringLiteral("dateout"), QStringLiteral("1403/05/19")},
        {QStringLiteral("guaranty"), QStringLiteral("دارای گارانتی شرکتی تا پایان سال")},
        {QStringLiteral("Problems"), QStringLiteral("صفحه نمایش شکسته و دستگاه شارژ نمی شود، بلندگو صدای خش دار دارد")},
        {QStringLiteral("minprice"), QStringLiteral("1250000.0000")},
        {QStringLiteral("prepay"), 500000.0},
        {QStringLiteral("molhaghat"), QStringLiteral("شارژر، کابل، قاب محافظ و کارت حافظه")},
        {QStringLiteral("servicer"), QStringLiteral("تعمیرکار ارشد")},
        {QStringLiteral("ghataat"), QStringLiteral("ال سی دی اصلی")},
        {QStringLiteral("ghatatprice"), 3400000},
        {QStringLiteral("totalprice"), 4100000},
        {QStringLiteral("statuss"), QStringLiteral("درحال تعمیر")},
        {QStringLiteral("tozih"),
         QStringLiteral("مشتری درخواست دارد که اطلاعات دستگاه حفظ شود. قبل از تعویض قطعه با مشتری تماس گرفته شود. "
                        "دستگاه قبلا در جای دیگری باز شده است و پیچ های پشت آن کامل نیست. رمز دستگاه ۱۲۳۴ است. "
                        "این متن برای آزمودن بریده شدن متن بلند در کادر توضیحات نوشته شده است.")},
        {QStringLiteral("PlaceName"), QStringLiteral("قفسه ۳")},
    };
}

QVariantMap sampleSettings()
{
    return {
        {QStringLiteral("ID"), 1},
        {QStringLiteral("ResidTitr"), QStringLiteral("رسید پذیرش دستگاه")},
        {QStringLiteral("CompanyName"), QStringLiteral("تعمیرگاه موبایل پارسیان")},
        {QStringLiteral("CompanyDesc"), QStringLiteral("تهران، خیابان ولیعصر، پاساژ نور، طبقه دوم، تلفن ۸۸۷۷۶۶۵۵")},
        {QStringLiteral("CompanySubDesc"), QStringLiteral("تعمیر تخصصی گوشی، تبلت و لپ تاپ")},
        {QStringLiteral("AttentionOne"), QStringLiteral("دستگاه هایی که تا یک ماه پس از تاریخ تحویل دریافت نشوند، مسئولیتی متوجه تعمیرگاه نیست.")},
        {QStringLiteral("AttentionTwo"), QStringLiteral("ارائه این رسید هنگام دریافت دستگاه الزامی است.")},
        {QStringLiteral("FootnotelineOne"), QStringLiteral("ساعات کار: شنبه تا پنجشنبه ۹ الی ۲۱")},
        {QStringLiteral("FootnoteLineTwo"), QStringLiteral("www.example.com")},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // draws to files only
    QGuiApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString outputFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    QDir().mkpath(outputFolder);

    ReceiptPrintData data;
    data.receiptRows = {sampleReceipt()};
    data.settings = sampleSettings();

    QTextStream out(stdout);
    constexpr int kRuns = 50;
    for (const ReceiptForm form : {ReceiptForm::A5Single, ReceiptForm::A4TwoCopies, ReceiptForm::A5TwoCopies}) {
        const QString path = QDir(outputFolder).filePath(receiptFormTemplateName(form) + QStringLiteral(".pdf"));
        QString error;
        // The first run also loads the template and the fonts.
        QElapsedTimer first;
        first.start();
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
        std::sort(times.begin(), times.end());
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
