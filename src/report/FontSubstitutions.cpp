#include "report/FontSubstitutions.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <mutex>

namespace orv {

void FontSubstitutions::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Chosen by setting the sheets' labels and typical values in their
        // boxes with each Persian font Debian packages and with Vazirmatn
        // (bench_sheetfonts): Titr (bold display type) and Nazli (book type) of
        // the farsiweb fonts leave the fewest texts too big for their boxes
        // among the faces that read well at these sizes; FreeFarsi comes next.
        // Wider faces (Vazirmatn, Noto, DejaVu) overflow three to nine times
        // as often. DejaVu Sans covers Persian and Latin for the small Latin
        // texts under the barcodes, which every candidate fits.
        const QStringList persianDisplay{QStringLiteral("Titr"), QStringLiteral("FreeFarsi"), QStringLiteral("DejaVu Sans")};
        const QStringList persianBook{QStringLiteral("Nazli"), QStringLiteral("FreeFarsi"), QStringLiteral("DejaVu Sans")};
        const QStringList latin{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
        const struct {
            const char* family;
            const QStringList& substitutes;
        } table[] = {
            {"B Titr", persianDisplay},
            {"B Nazanin", persianBook},
            {"B Mitra", persianBook},
            {"Tahoma", latin},
            {"Arial", latin},
        };
        const QStringList installed = QFontDatabase::families();
        for (const auto& entry : table) {
            const QString family = QString::fromLatin1(entry.family);
            if (!installed.contains(family, Qt::CaseInsensitive))
                QFont::insertSubstitutions(family, entry.substitutes);
        }
    });
}

bool FontSubstitutions::drawsPersianDigits(const QString& layoutFamily)
{
    static const QStringList persianFaces{QStringLiteral("B Titr"), QStringLiteral("B Nazanin"), QStringLiteral("B Mitra")};
    return persianFaces.contains(layoutFamily, Qt::CaseInsensitive);
}

}  // namespace orv
