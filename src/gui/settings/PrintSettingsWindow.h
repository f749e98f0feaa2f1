#pragma once

#include "gui/app/ProgramWindow.h"

#include <memory>

namespace Ui {
class PrintSettingsWindow;
}

namespace orv {

class DataSource;
class TableDataSet;

// The print settings window: the eight texts printed at the head and foot of every receipt. It edits the
// settings row that printing reads (SettingsRow), through a data set of its own; an edit stays pending
// until Post, also while the window is hidden.
class PrintSettingsWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit PrintSettingsWindow(ProgramWindows& windows, QWidget* parent = nullptr);
    ~PrintSettingsWindow() override;

    Ui::PrintSettingsWindow& ui() const { return *m_ui; }
    TableDataSet* settings() const { return m_settings; }       // ADOTableSetting
    DataSource* settingsSource() const { return m_settingsSource; } // DataSourceSetting

    // The ID a first settings row gets when the table is empty.
    static constexpr int printedRowId = 1;

protected:
    void afterClose() override;

private:
    void formCreate();
    void bindControls();
    void giveNewRowThePrintedId(int field);

    std::unique_ptr<Ui::PrintSettingsWindow> m_ui;
    TableDataSet* m_settings;
    DataSource* m_settingsSource;
};

} // namespace orv
