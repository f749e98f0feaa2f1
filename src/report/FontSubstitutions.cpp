#include "report/FontSubstitutions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <mutex>

namespace orv {

namespace {

// A program unpacked with its fonts beside it (the Windows build: "fonts" next to orv.exe) brings the
// substitutes itself: they are loaded for this program only, never installed into the system, and only
// where the system lacks a family of the same name (an installed font always wins).
void loadShippedFonts()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    if (!folder.exists())
        return;
    const QStringList installed = QFontDatabase::families();
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
        const int id = QFontDatabase::addApplicationFont(file.absoluteFilePath());
        if (id < 0)
            continue;
        // A family the system has already: its own files stay in use.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (std::all_of(families.cbegin(), families.cend(),
                        [&](const QString& family) { return installed.contains(family, Qt::CaseInsensitive); }))
            QFontDatabase::removeApplicationFont(id);
    }
}

} // namespace

void FontSubstitutions::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        loadShippedFonts();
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
