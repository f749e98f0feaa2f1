#include "core/register/RegisterStatement.h"

#include "core/data/DataError.h"
#include "core/data/PersianText.h"
#include "core/data/Schema.h"

namespace orv {

namespace {

QString orderBy(const QString& sortField, const QString& sortOrder)
{
    if (!RegisterStatement::isSortField(sortField) || !RegisterStatement::isSortOrder(sortOrder))
        throw DataError(QStringLiteral("Unknown register order: %1%2").arg(sortField, sortOrder));
    return QStringLiteral(" ORDER BY ") + sortField + QStringLiteral("  ") + sortOrder;
}

QString columnOf(SearchMode mode)
{
    switch (mode) {
    case SearchMode::CustomerName: return QStringLiteral("PAZIRESH.moshtariname");
    case SearchMode::DeviceModel: return QStringLiteral("PAZIRESH.partModel");
    case SearchMode::SerialNumber: return QStringLiteral("PAZIRESH.PartSN");
    case SearchMode::ReceiptNumber: break;
    }
    return QStringLiteral("PAZIRESH.ResidNum");
}

} // namespace

const QStringList& RegisterStatement::captions()
{
    static const QStringList names{
        QStringLiteral("شماره رسید"), QStringLiteral("نام مشتری"), QStringLiteral("آدرس"),
        QStringLiteral("تلفن و همراه"), QStringLiteral("نام شرکت تولیدکننده"), QStringLiteral("مدل دستگاه"),
        QStringLiteral("رنگ"), QStringLiteral("شماره سریال"), QStringLiteral("تاریخ ورود"),
        QStringLiteral("تاریخ تحویل"), QStringLiteral("گارانتی"), QStringLiteral("مشکلات"),
        QStringLiteral("حداقل هزینه"), QStringLiteral("بیعانه"), QStringLiteral("ملحقات"),
        QStringLiteral("تعمیرکار"), QStringLiteral("قطعات استفاده شده"), QStringLiteral("هزینه قطعات"),
        QStringLiteral("هزینه نهایی"), QStringLiteral("وضعیت فعلی"), QStringLiteral("توضیحات"),
        QStringLiteral("محل نگهداری"),
    };
    return names;
}

const QList<ColumnInfo>& RegisterStatement::fields()
{
    static const QList<ColumnInfo> columns = [] {
        QList<ColumnInfo> result;
        const TableInfo& table = Schema::receipts();
        for (int i = 0; i < table.columns.size(); ++i) {
            ColumnInfo column = table.columns[i];
            column.name = captions()[i];
            result << column;
        }
        return result;
    }();
    return columns;
}

QString RegisterStatement::rowSelect()
{
    static const QString statement = [] {
        QStringList list;
        const TableInfo& table = Schema::receipts();
        for (int i = 0; i < table.columns.size(); ++i)
            list << QStringLiteral("PAZIRESH.%1 AS \"%2\"").arg(table.columns[i].name, captions()[i]);
        return QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + QStringLiteral(" FROM PAZIRESH");
    }();
    return statement;
}

bool RegisterStatement::isSortField(const QString& sortField)
{
    static const QStringList known{QStringLiteral("PAZIRESH.residnum"), QStringLiteral("PAZIRESH.datein"),
                                   QStringLiteral("PAZIRESH.dateout"), QStringLiteral("PAZIRESH.totalprice"),
                                   QStringLiteral("PAZIRESH.statuss")};
    return known.contains(sortField);
}

bool RegisterStatement::isSortOrder(const QString& sortOrder)
{
    return sortOrder == QLatin1String(" ASC") || sortOrder == QLatin1String(" DESC");
}

QString RegisterStatement::containsPattern(const QString& text)
{
    QString escaped;
    for (const QChar c : PersianText::searchForm(text)) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString RegisterStatement::searchFormExpression(const QString& column)
{
    // Nested replace() works alike in SQLite and PostgreSQL.
    static const QList<std::pair<QString, QString>> folds = [] {
        QList<std::pair<QString, QString>> pairs{
            {QStringLiteral("ي"), QStringLiteral("ی")}, {QStringLiteral("ى"), QStringLiteral("ی")},
            {QStringLiteral("ك"), QStringLiteral("ک")}};
        for (int d = 0; d < 10; ++d) {
            pairs.append({QString(QChar(0x06F0 + d)), QString::number(d)});
            pairs.append({QString(QChar(0x0660 + d)), QString::number(d)});
        }
        return pairs;
    }();
    QString expression = column;
    for (const auto& [from, to] : folds)
        expression = QStringLiteral("replace(%1, '%2', '%3')").arg(expression, from, to);
    return expression;
}

std::optional<RegisterStatement::Statement> RegisterStatement::search(SearchMode mode, const QString& text,
                                                                      const QString& sortField,
                                                                      const QString& sortOrder)
{
    Statement statement;
    if (mode == SearchMode::ReceiptNumber) {
        if (text.isEmpty())
            return std::nullopt;
        const QString digits = PersianText::toAsciiDigits(text.trimmed());
        bool ok = false;
        const qlonglong number = digits.toLongLong(&ok);
        statement.keys = QStringLiteral("SELECT PAZIRESH.ResidNum FROM PAZIRESH WHERE PAZIRESH.ResidNum = ?")
                       + orderBy(sortField, sortOrder);
        statement.values << (ok ? number : -1);
        return statement;
    }
    statement.keys = QStringLiteral("SELECT PAZIRESH.ResidNum FROM PAZIRESH WHERE %1 LIKE ? ESCAPE '\\'")
                         .arg(searchFormExpression(columnOf(mode)))
                   + orderBy(sortField, sortOrder);
    statement.values << containsPattern(text);
    return statement;
}

RegisterStatement::Statement RegisterStatement::showAll(const QString& sortField, const QString& sortOrder)
{
    return {QStringLiteral("SELECT PAZIRESH.ResidNum FROM PAZIRESH") + orderBy(sortField, sortOrder), {}};
}

} // namespace orv
