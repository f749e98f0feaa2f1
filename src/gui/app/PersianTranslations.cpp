#include "gui/app/PersianTranslations.h"

#include "core/text/PersianMessages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTranslator>

namespace orv {

bool PersianTranslations::install(QCoreApplication& app)
{
    const QString name = QStringLiteral("orv-qt-persian");
    if (app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    // The program's own messages, asked first (the translator installed last is), also where Qt's lack one.
    auto* messages = new PersianMessages(&app);
    const auto installMessages = qScopeGuard([&] { app.installTranslator(messages); });
    // Only the translator's language is set: numbers, dates and sorting keep the rules the program gives them.
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (!translator->load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

} // namespace orv
