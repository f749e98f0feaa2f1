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
        // Titr and Nazli come with the farsiweb fonts; DejaVu Sans covers Persian and Latin.
        const QStringList persianDisplay{QStringLiteral("Titr"), QStringLiteral("DejaVu Sans")};
        const QStringList persianBook{QStringLiteral("Nazli"), QStringLiteral("DejaVu Sans")};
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

}  // namespace orv
