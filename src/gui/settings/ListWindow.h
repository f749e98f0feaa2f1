#pragma once

#include "gui/app/ProgramWindow.h"

#include <memory>

namespace Ui {
class ListWindow;
}

namespace orv {

class DataSource;
class TableDataSet;

// The colour and the model list windows: one class, configured for either list. They work on the shared
// pick-list data set that the receipt window offers, so a name stored here is offered there at once. They
// are shown over the receipt window and closing them only hides them; a pending new or changed name stays
// pending in the shared data set.
class ListWindow : public ProgramWindow
{
    Q_OBJECT

public:
    enum class List { Colors, Models };

    ListWindow(List list, ProgramWindows& windows, QWidget* parent = nullptr);
    ~ListWindow() override;

    List list() const { return m_list; }
    Ui::ListWindow& ui() const { return *m_ui; }
    TableDataSet* table() const { return m_table; }   // ADOTableColor or ADOTableModels
    DataSource* source() const { return m_source; }   // DataSourceColor or DataSourceModels

protected:
    bool returnsToMainWindow() const override { return false; }

private:
    void setUpGrid(const QString& nameField);
    void button1Click();
    void button2Click();

    List m_list;
    std::unique_ptr<Ui::ListWindow> m_ui;
    TableDataSet* m_table;
    DataSource* m_source;
};

} // namespace orv
