#pragma once

#include "report/ReceiptPrintData.h"

#include <QObject>

namespace orv {

class QueryDataSet;

// What a print command reads: the settings row (`ADOQuerySetting`, see SettingsRow) and the stored row of one
// receipt (the print query `ADOQuery1`), both on the program's connection. Never the receipt window's
// unsaved edits.
class ReceiptPrintSource : public QObject
{
    Q_OBJECT

public:
    explicit ReceiptPrintSource(const QString& connectionName, QObject* parent = nullptr);

    QueryDataSet* settingsQuery() const { return m_settings; }
    QueryDataSet* printQuery() const { return m_print; }

    // Opens both queries as the receipt window does when it is created (the print query on receipt 1).
    void open();

    // The print command's steps: re-read the settings, then load the stored receipt whose number is
    // `numberText` (a bound value). A number matching no row gives no receipt row (an empty preview).
    // An empty number means the receipt has not been saved yet: that is refused with a message saying so.
    ReceiptPrintData load(const QString& numberText);

    static QString notSavedMessage();

private:
    QueryDataSet* m_settings;
    QueryDataSet* m_print;
};

} // namespace orv
