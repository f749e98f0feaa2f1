#include "report/ReceiptSheetData.h"

namespace orv {

namespace {

// Value of `column` in `row`, if `column` is one of `exposed`; letter case ignored both ways.
QVariant exposedValue(const QVariantMap& row, const QStringList& exposed, const QString& column)
{
    if (!exposed.contains(column, Qt::CaseInsensitive))
        return {};
    const auto exact = row.constFind(column);
    if (exact != row.constEnd())
        return exact.value();
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

}  // namespace

ReceiptSheetData::ReceiptSheetData(const QVariantMap& receipt, const QVariantMap& settings)
    : m_receipt(receipt), m_settings(settings)
{
}

QVariant ReceiptSheetData::receiptField(const QString& column) const
{
    return exposedValue(m_receipt, receiptColumns(), column);
}

QVariant ReceiptSheetData::settingsField(const QString& column) const
{
    return exposedValue(m_settings, settingsColumns(), column);
}

const QStringList& ReceiptSheetData::receiptColumns()
{
    static const QStringList columns{
        QStringLiteral("ResidNum"), QStringLiteral("moshtariname"), QStringLiteral("MoshtariAddress"),
        QStringLiteral("moshtariTel"), QStringLiteral("partCompany"), QStringLiteral("partModel"),
        QStringLiteral("partcolor"), QStringLiteral("PartSN"), QStringLiteral("datein"),
        QStringLiteral("dateout"), QStringLiteral("guaranty"), QStringLiteral("Problems"),
        QStringLiteral("minprice"), QStringLiteral("prepay"), QStringLiteral("molhaghat"),
        QStringLiteral("servicer"), QStringLiteral("ghataat"), QStringLiteral("ghatatprice"),
        QStringLiteral("totalprice"), QStringLiteral("statuss"), QStringLiteral("tozih"),
    };
    return columns;
}

const QStringList& ReceiptSheetData::settingsColumns()
{
    static const QStringList columns{
        QStringLiteral("ID"), QStringLiteral("ResidTitr"), QStringLiteral("CompanyName"),
        QStringLiteral("CompanyDesc"), QStringLiteral("CompanySubDesc"), QStringLiteral("AttentionOne"),
        QStringLiteral("AttentionTwo"), QStringLiteral("FootnotelineOne"), QStringLiteral("FootnoteLineTwo"),
    };
    return columns;
}

}  // namespace orv
