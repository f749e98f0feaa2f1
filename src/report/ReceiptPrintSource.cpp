/*
 * Reads what a receipt print needs from the database through two query datasets: one for the
 * settings row and one for the receipt by its number. open() opens both. load() refreshes the
 * settings, reruns the receipt query with the parsed number and copies the rows into a
 * ReceiptPrintData.
 */
#include "report/ReceiptPrintSource.h"

#include "core/data/DataError.h"
#include "core/data/PersianText.h"
#include "core/data/QueryDataSet.h"
#include "core/data/SettingsRow.h"

namespace orv {

namespace {

const QString receiptStatement = QStringLiteral("select * from paziresh  where residnum=?");

QVariantMap currentRow(const QueryDataSet& query)
{
    QVariantMap row;
    // Keys are the dataset's field names, so look-ups follow the database's own spelling.
    for (int i = 0; i < query.fieldCount(); ++i)
        row.insert(query.fields()[i].name, query.value(i));
    return row;
}

} // namespace

ReceiptPrintSource::ReceiptPrintSource(const QString& connectionName, QObject* parent)
    : QObject(parent), m_settings(new QueryDataSet(connectionName, this)), m_print(new QueryDataSet(connectionName, this))
{
    m_settings->setObjectName(QStringLiteral("ADOQuerySetting"));
    m_print->setObjectName(QStringLiteral("ADOQuery1"));
    m_settings->setStatement(SettingsRow::statement());
    // Starts with the placeholder bound to 1, so the statement is complete before any load.
    m_print->setStatement(receiptStatement, {1});
}

QString ReceiptPrintSource::notSavedMessage()
{
    return QStringLiteral("این رسید هنوز ذخیره نشده است و شماره ندارد؛ برای چاپ، نخست آن را ذخیره کنید.");
}

void ReceiptPrintSource::open()
{
    m_settings->open();
    m_print->open();
}


ReceiptPrintData ReceiptPrintSource::load(const QString& numberText)
{
    // 1. Re-read the settings, so a change saved in the settings window prints at once.
    if (m_settings->isActive())
        m_settings->refresh();
    else
        m_settings->open();
    // 2.-4. The stored receipt by its number.
    m_print->close();
    const QString digits = PersianText::toAsciiDigits(numberText.trimmed());
    if (digits.isEmpty())
        throw DataError(notSavedMessage());
    bool ok = false;
    // A number too large for qlonglong also fails here, so it becomes -1 as well.
    const qlonglong number = digits.toLongLong(&ok);
    // Text that is no number names no receipt (numbers are positive), on every store.
    m_print->setStatement(receiptStatement, {ok ? number : qlonglong(-1)});
    // The dataset was closed before setStatement, so this open runs the query with the new number.
    m_print->open();

    ReceiptPrintData data;
    for (m_print->first(); !m_print->eof(); m_print->next())
        data.receiptRows << currentRow(*m_print);
    // Only the settings dataset's current row is taken; with no settings row the map stays empty.
    if (!m_settings->isEmpty())
        data.settings = currentRow(*m_settings);
    return data;
}

} // namespace orv
