#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class FirstStartDialog;
}

namespace orv {

// The first start of an installed program, while the user has no database yet: make a new empty one, bring
// the old program's orv.mdb across into it, or open another database file. An old orv.mdb found where a shop
// keeps it (LegacyFileSearch) is named, and bringing it across is then the default; the clerk may still
// point to another. Nothing is made unless the user chooses so; a choice that fails says why and leaves the dialog open for another. Another file is
// remembered for the next starts (DatabaseChoice); a new or brought-across database forgets it. The dialog
// comes back only when the remembered file is gone, and then says so.
class FirstStartDialog : public QDialog
{
    Q_OBJECT

public:
    // Picks a file to open: gets the caption and the name filter, returns the path or nothing.
    using FileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;

    // `databasePath` is where a new or brought-across database is made; `oldFile`, when not empty, an old
    // orv.mdb found on this computer.
    explicit FirstStartDialog(const QString& databasePath, const QString& oldFile = {}, QWidget* parent = nullptr);
    ~FirstStartDialog() override;

    // The other file chosen before, which is gone: the dialog names it and offers the choices again.
    void showMissing(const QString& remembered);

    // Tests choose files without a window.
    void setFileChooser(FileChooser chooser) { m_choose = std::move(chooser); }

    // Once accepted: the database to open, the one made at `databasePath` or the other file chosen.
    QString chosenDatabase() const { return m_chosen; }

    Ui::FirstStartDialog& ui() const { return *m_ui; }

private:
    void makeNew();
    void importOld();
    void importOtherOld();
    void importFrom(const QString& source);
    void leaveOutFoundFile();
    void openOther();
    bool prepareFolder();
    void done(const QString& database, bool remembered);

    std::unique_ptr<Ui::FirstStartDialog> m_ui;
    QString m_path;
    QString m_oldFile;
    QString m_chosen;
    FileChooser m_choose;
};

} // namespace orv
