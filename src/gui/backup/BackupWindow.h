#pragma once

#include "core/backup/BackupContents.h"
#include "core/backup/BackupPlaces.h"
#include "gui/app/ProgramWindow.h"

#include <QHash>
#include <memory>

class QListWidgetItem;

namespace Ui {
class BackupWindow;
}

namespace orv {

class TableDataSet;

// The backup window: copies the database into a chosen folder under a time-stamped name, and puts a backup
// chosen in its file list back (`ButtonRestore`, DatabaseRestore): after the clerk has seen what the backup
// holds and agreed, with the program running and its windows reading the restored receipts at once.
//
// The drive selector lists the places a user backs up to (root, home folder, mounted volumes); the
// folder list shows the current folder of the chosen place with its subfolders and a way up (double-
// click or Enter walks in and out); the file list shows the backups ("*.db") of that folder.
class BackupWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit BackupWindow(ProgramWindows& windows, QWidget* parent = nullptr);
    ~BackupWindow() override;

    Ui::BackupWindow& ui() const { return *m_ui; }

    // The folder list's current folder: absolute, no trailing '/' except for the root itself.
    QString currentFolder() const { return m_folder; }
    // Moves the folder list, and with it the file list, to `folder`.
    void setCurrentFolder(const QString& folder);

    // Makes one backup into the current folder (the button's command). Returns the file written, or empty.
    QString backUp();

    // Restores the backup chosen in the file list (`ButtonRestore`'s command): refuses a file that is no
    // sound backup of the program, asks, saves what is pending in the windows, keeps the database as it was
    // and restores. Returns true when the backup was restored.
    bool restoreChosen();
    // The question asked before a restore.
    static QString restoreQuestion(const BackupContents& backup, int receiptsNow, const QString& keptFolder);

    // Text of the folder list's entry that leads to the parent folder.
    static QString parentEntry() { return QStringLiteral(".."); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void readPlaces();
    void selectPlaceOf(const QString& folder);
    void driveChanged(int index);
    void folderChanged();
    void folderActivated(QListWidgetItem* item);
    void fillFolderList();
    void fillFileList();
    void showInLabel(const QString& text, Qt::LayoutDirection direction = Qt::RightToLeft);
    // The hint under the lists: how a backup of this database is put back.
    static QString restoreAdvice(const QString& databasePath);
    // Every data set a window edits, shared or its own.
    QList<TableDataSet*> editedDataSets() const;
    // Every window reads the restored database.
    void rereadAfterRestore();

    std::unique_ptr<Ui::BackupWindow> m_ui;
    QList<BackupPlaces::Place> m_places;
    QString m_folder;
    QHash<QString, QString> m_placeFolders; // each place's current folder, by the place's root
};

} // namespace orv
