#pragma once

#include "report/ReceiptForm.h"
#include "report/ReportObject.h"
#include "report/ReportPage.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace orv {

// A report layout as data: one page and its objects in drawing order.
// Templates are JSON files kept in the program's resources.
class ReportTemplate {
public:
    QString name;
    ReportPage page;
    QList<ReportObject> objects;

    // Reads a template from its JSON text; nullopt with a message on error.
    static std::optional<ReportTemplate> fromJson(const QByteArray& json, QString* error = nullptr);
    // Reads a template file, e.g. ":/report/templates/frxReport1.json".
    static std::optional<ReportTemplate> fromFile(const QString& path, QString* error = nullptr);
    // The built-in template of a receipt form. Parsed once, then kept.
    static const ReportTemplate& forForm(ReceiptForm form);

    const ReportObject* object(const QString& objectName) const;
};

}  // namespace orv
