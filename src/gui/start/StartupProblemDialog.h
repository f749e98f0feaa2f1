#pragma once

#include "core/data/OpenFailure.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class StartupProblemDialog;
}

namespace orv {

// Start-up on a database that cannot be opened: one message that names the cause (file missing,
// password refused, server not reachable, no tables, no rights ...), the technical detail behind the
// "جزئیات" button, and the choice to try again or to open another database. The program never shows its
// windows over a database it could not open: an empty register would look like a shop without receipts.
class StartupProblemDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Choice { Retry, OpenOther, Quit };

    explicit StartupProblemDialog(const OpenFailure& failure, QWidget* parent = nullptr);
    ~StartupProblemDialog() override;

    Choice choice() const { return m_choice; }
    Ui::StartupProblemDialog& ui() const { return *m_ui; }

    // What the user answers to a failure (tests answer without a window), and the file they pick.
    using Asker = std::function<Choice(const OpenFailure& failure)>;
    using FileChooser = std::function<QString()>;

    // Opens `database` to check it, asking while it cannot be opened. Returns the database to start on
    // (the same, or another the user chose), or an empty text when the user quits.
    static QString ensureOpens(const QString& database, Asker ask = {}, FileChooser choose = {});

private:
    void choose(Choice choice);
    void showDetails(bool shown);

    std::unique_ptr<Ui::StartupProblemDialog> m_ui;
    Choice m_choice = Choice::Quit;
};

} // namespace orv
