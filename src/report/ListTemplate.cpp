#include "report/ListTemplate.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

#include <cmath>
#include <map>

// Resources of a static library must be registered explicitly, outside any namespace.
static void initListResources()
{
    Q_INIT_RESOURCE(lists);
}

namespace orv {

int ListTemplate::rowsPerSheet() const
{
    if (row.isEmpty() || rowHeightMm <= 0)
        return 0;
    // A row that ends within a hundredth of a millimetre of the bottom still fits.
    return qMax(1, int(std::floor((rowsBottomMm - rowsTopMm) / rowHeightMm + 0.01)));
}

std::optional<ListTemplate> ListTemplate::fromJson(const QByteArray& json, QString* error)
{
    std::optional<ReportTemplate> sheet = ReportTemplate::fromJson(json, error);
    if (!sheet)
        return std::nullopt;
    ListTemplate result;
    result.sheet = *sheet;
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonObject rows = root.value(QLatin1String("rows")).toObject();
    if (rows.isEmpty())
        return result;
    // The row's objects are read as a template of their own on the same page.
    QJsonObject band;
    band.insert(QLatin1String("name"), root.value(QLatin1String("name")));
    band.insert(QLatin1String("page"), root.value(QLatin1String("page")));
    band.insert(QLatin1String("objects"), rows.value(QLatin1String("objects")));
    const std::optional<ReportTemplate> row = ReportTemplate::fromJson(QJsonDocument(band).toJson(), error);
    if (!row)
        return std::nullopt;
    result.row = row->objects;
    result.rowsTopMm = rows.value(QLatin1String("top")).toDouble();
    result.rowHeightMm = rows.value(QLatin1String("height")).toDouble();
    result.rowsBottomMm = rows.value(QLatin1String("bottom")).toDouble();
    if (result.rowHeightMm <= 0 || result.rowsBottomMm < result.rowsTopMm + result.rowHeightMm) {
        if (error)
            *error = QStringLiteral("rows: no room for a row between top and bottom");
        return std::nullopt;
    }
    return result;
}

const ListTemplate& ListTemplate::named(const QString& name)
{
    static QMutex mutex;
    static std::map<QString, ListTemplate> cache; // what it hands out stays in place
    QMutexLocker locker(&mutex);
    const auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    initListResources();
    QFile file(QStringLiteral(":/report/lists/%1.json").arg(name));
    QString error;
    std::optional<ListTemplate> list;
    if (file.open(QIODevice::ReadOnly))
        list = fromJson(file.readAll(), &error);
    else
        error = file.errorString();
    // The built-in lists are part of the program; a broken one is a build fault.
    Q_ASSERT_X(list.has_value(), "ListTemplate::named", qPrintable(error));
    return cache.emplace(name, list.value_or(ListTemplate{})).first->second;
}

}  // namespace orv
