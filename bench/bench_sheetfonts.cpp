// Which installed fonts fit the receipt sheets best. For each face the layouts
// name (display "B Titr", book "B Nazanin", UI "Tahoma"), every candidate sets
// the sheets' labels and a shop's typical values in their boxes at the
// designed size, and the objects that do not fit whole are counted per sheet.
// Usage: bench_sheetfonts [--png FOLDER] [FONT_FILE...]
//   FONT_FILE: fonts that are not installed, e.g. Vazirmatn-Regular.ttf and
//   Vazirmatn-Bold.ttf from the npm package "vazirmatn".
//   --png: also draws every sheet with each candidate into FOLDER, to look at.

#include "report/FontSubstitutions.h"
#include "report/ReceiptForm.h"
#include "report/ReceiptSheetData.h"
#include "report/ReportRenderer.h"
#include "report/ReportTemplate.h"
#include "report/SheetLayout.h"
#include "report/TextBoxLayout.h"

#include "SampleReceipt.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextStream>

using namespace orv;

namespace {

struct Role {
    const char* layoutFamily;
    QStringList candidates;
};

// True when the font itself has the letters Persian needs (no fallback).
bool coversPersian(const QString& family)
{
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Arabic);
    if (!raw.isValid() || raw.familyName().compare(family, Qt::CaseInsensitive) != 0)
        return false;
    for (const char16_t c : {u'\u067E', u'\u0686', u'\u0698', u'\u06A9', u'\u06AF', u'\u06CC', u'\u06F1'}) {
        if (!raw.supportsCharacter(QChar(c)))
            return false;
    }
    return true;
}

ReportTemplate withFamily(const ReportTemplate& sheet, const QString& layoutFamily, const QString& family)
{
    ReportTemplate trial = sheet;
    for (ReportObject& object : trial.objects) {
        if (object.fontFamily.compare(layoutFamily, Qt::CaseInsensitive) == 0)
            object.fontFamily = family;
    }
    return trial;
}

QImage picture(const ReportTemplate& sheet, const ReceiptSheetData& data)
{
    constexpr qreal dpi = 100;
    const qreal pxPerMm = dpi / 25.4;
    QImage image(qRound(sheet.page.sizeMm.width() * pxPerMm), qRound(sheet.page.sizeMm.height() * pxPerMm),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    const QPointF origin(sheet.page.marginsMm.left() * pxPerMm, sheet.page.marginsMm.top() * pxPerMm);
    ReportRenderer(dpi, origin).render(painter, sheet, data);
    return image;
}

// Objects of `sheet` in `layoutFamily` that do not fit whole at the designed
// size when set in `family`; `total` counts the objects of that face.
int overflowing(const ReportTemplate& sheet, const QString& layoutFamily, const QString& family,
                const ReceiptSheetData& data, int* total)
{
    const ReportTemplate trial = withFamily(sheet, layoutFamily, family);
    const SheetLayout laidOut(trial, data);
    int count = 0;
    *total = 0;
    for (int i = 0; i < trial.objects.size(); ++i) {
        const ReportObject& object = trial.objects[i];
        if (object.fontFamily != family)
            continue;
        const TextBoxLayout* text = nullptr;
        if (object.kind == ReportObject::Kind::Text || object.kind == ReportObject::Kind::TurnedText)
            text = laidOut.text(i);
        else if (object.kind == ReportObject::Kind::Barcode)
            text = laidOut.barcode(i)->text();  // the text under the bars
        if (!text)
            continue;
        ++*total;
        if (!text->fitsAsDesigned())
            ++count;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    FontSubstitutions::install();  // for the faces a row does not try
    QString pictures;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--png") && i + 1 < argc)
            pictures = QString::fromLocal8Bit(argv[++i]);
        else
            QFontDatabase::addApplicationFont(argument);
    }
    if (!pictures.isEmpty())
        QDir().mkpath(pictures);


    QVariantMap receipt = bench::sampleReceipt();
    receipt[QStringLiteral("minprice")] = 12500000;
    receipt[QStringLiteral("prepay")] = 125000000;
    const ReceiptSheetData data(receipt, bench::sampleSettings());

    const QStringList persian{QStringLiteral("Titr"), QStringLiteral("Nazli"), QStringLiteral("Homa"),
                              QStringLiteral("FreeFarsi"), QStringLiteral("Noto Naskh Arabic"),
                              QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Kufi Arabic"),
                              QStringLiteral("Amiri"), QStringLiteral("Scheherazade"),
                              QStringLiteral("KacstOne"), QStringLiteral("KacstBook"), QStringLiteral("KacstFarsi"),
                              QStringLiteral("KacstTitle"), QStringLiteral("Vazirmatn"),
                              QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Condensed")};
    QStringList ui = persian;
    ui << QStringLiteral("Liberation Sans") << QStringLiteral("Noto Sans");
    const QList<Role> roles{{"B Titr", persian}, {"B Nazanin", persian}, {"Tahoma", ui}};
    const QList<ReceiptForm> forms{ReceiptForm::A5Single, ReceiptForm::A4TwoCopies, ReceiptForm::A5TwoCopies};

    QTextStream out(stdout);
    const QStringList installed = QFontDatabase::families();
    for (const Role& role : roles) {
        const QString layoutFamily = QString::fromLatin1(role.layoutFamily);
        out << "\n" << layoutFamily << ": objects that do not fit at the designed size (of objects in this face)\n";
        out << QStringLiteral("| %1 | Persian | a5 | a4 | a5x2 | all |\n").arg(QStringLiteral("font"), -24);
        for (const QString& family : role.candidates) {
            if (!installed.contains(family, Qt::CaseInsensitive)) {
                out << QStringLiteral("| %1 | not installed |\n").arg(family, -24);
                continue;
            }
            QStringList cells;
            int sum = 0, sumTotal = 0;
            for (const ReceiptForm form : forms) {
                int total = 0;
                const int count = overflowing(ReportTemplate::forForm(form), layoutFamily, family, data, &total);
                cells << QStringLiteral("%1/%2").arg(count).arg(total);
                if (!pictures.isEmpty() && total > 0) {
                    picture(withFamily(ReportTemplate::forForm(form), layoutFamily, family), data)
                        .save(QDir(pictures).filePath(QStringLiteral("%1-%2-%3.png")
                                                          .arg(receiptFormName(form), layoutFamily, family)
                                                          .replace(u' ', u'_')));
                }
                sum += count;
                sumTotal += total;
            }
            out << QStringLiteral("| %1 | %2 | %3 | %4/%5 |\n")
                       .arg(family, -24)
                       .arg(coversPersian(family) ? QStringLiteral("yes") : QStringLiteral("no "))
                       .arg(cells.join(QStringLiteral(" | ")))
                       .arg(sum)
                       .arg(sumTotal);
        }
    }
    return 0;
}
