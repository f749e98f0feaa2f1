#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ErrorDialog;
}

namespace orv {

// How the program shows an error: the Persian sentence for the clerk, and, behind the "جزئیات" (details)
// button, the technical detail for whoever helps, left to right as it was written (the database's or the
// system's own words). Without detail there is no button.
class ErrorDialog : public QDialog
{
    Q_OBJECT

public:
    ErrorDialog(QWidget* parent, const QString& text, const QString& detail);
    ~ErrorDialog() override;

    Ui::ErrorDialog& ui() const { return *m_ui; }

private:
    void showDetails(bool shown);

    std::unique_ptr<Ui::ErrorDialog> m_ui;
};

} // namespace orv
