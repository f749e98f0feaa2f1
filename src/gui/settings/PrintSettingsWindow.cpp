#include "gui/settings/PrintSettingsWindow.h"

#include "ui_PrintSettingsWindow.h"

#include "core/data/DataError.h"
#include "core/data/DataSource.h"
#include "core/data/Schema.h"
#include "core/data/SettingsRow.h"
#include "core/data/SharedData.h"
#include "core/data/TableDataSet.h"
#include "gui/app/ErrorReport.h"
#include "gui/app/ProgramWindows.h"

namespace orv {

PrintSettingsWindow::PrintSettingsWindow(ProgramWindows& windows, QWidget* parent)
    : ProgramWindow(windows, parent),
      m_ui(std::make_unique<Ui::PrintSettingsWindow>()),
      m_settings(new TableDataSet(windows.data().connectionName(), Schema::settings(), this)),
      m_settingsSource(new DataSource(m_settings, this))
{
    m_settings->setObjectName(QStringLiteral("ADOTableSetting"));
    m_settingsSource->setObjectName(QStringLiteral("DataSourceSetting"));
    m_settingsSource->setAutoEdit(true);
    m_ui->setupUi(this);
    placeAt(439, 165, 608, 382);
    bindControls();
    connect(m_settings, &DataSet::fieldChanged, this, &PrintSettingsWindow::giveNewRowThePrintedId);
    formCreate();
}

PrintSettingsWindow::~PrintSettingsWindow() = default;

void PrintSettingsWindow::bindControls()
{
    m_ui->DBEdit2->bind(m_settingsSource, QStringLiteral("CompanyName"));
    m_ui->DBEdit3->bind(m_settingsSource, QStringLiteral("CompanyDesc"));
    m_ui->DBEdit4->bind(m_settingsSource, QStringLiteral("CompanySubDesc"));
    m_ui->DBEdit1->bind(m_settingsSource, QStringLiteral("ResidTitr"));
    m_ui->DBEdit5->bind(m_settingsSource, QStringLiteral("AttentionOne"));
    m_ui->DBEdit6->bind(m_settingsSource, QStringLiteral("AttentionTwo"));
    m_ui->DBEdit7->bind(m_settingsSource, QStringLiteral("FootnotelineOne"));
    m_ui->DBEdit8->bind(m_settingsSource, QStringLiteral("FootnoteLineTwo"));
    m_ui->DBNavigator1->setDataSource(m_settingsSource);
    m_ui->DBNavigator1->setVisibleButtons(
        {DBNavigator::Edit, DBNavigator::Post, DBNavigator::Cancel, DBNavigator::Refresh});
}

void PrintSettingsWindow::formCreate()
{
    // A database that could not be opened at start is tried again here, and its failure reported again;
    // start-up goes on.
    try {
        windows().data().ensureConnected();
        m_settings->open();
        // The row printing reads is the row to edit, whatever else the table holds.
        m_settings->locateKey(SettingsRow::id(m_settings->database()));
    } catch (const DataError& error) {
        ErrorReport::show(error);
    }
}

void PrintSettingsWindow::giveNewRowThePrintedId(int field)
{
    // With no settings row at all, typing starts a new one: it becomes the row printing reads.
    const int idField = m_settings->fieldIndex(QStringLiteral("ID"));
    if (field == idField || m_settings->state() != DataSet::State::Insert || !m_settings->value(idField).isNull())
        return;
    m_settings->setValue(idField, printedRowId);
}

void PrintSettingsWindow::afterClose()
{
    // A pending settings edit stays as it is; the receipts are re-read (settling a pending receipt first).
    windows().data().receipts()->refresh();
}

} // namespace orv
