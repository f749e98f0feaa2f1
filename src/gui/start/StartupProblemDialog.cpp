/*
 * Shows why the start-up database could not be opened and records which button was pressed as a
 * Choice before accepting. ensureOpens drives it in a loop. Each pass opens the current location
 * under a probe connection name and closes it at once. It returns the location as soon as an open
 * succeeds with no failure recorded. Otherwise it asks: Retry tries the same location again,
 * OpenOther switches to a picked file, and Quit returns an empty text. Callers may pass their own
 * asker and chooser; when they don't, the real dialog and file dialog are used.
 */
#include "gui/start/StartupProblemDialog.h"

#include "ui_StartupProblemDialog.h"

#include "core/data/Database.h"

#include <QDir>
#include <QFileDialog>
#include <QStyle>
#include <QTextOption>

namespace orv {

namespace {

StartupProblemDialog::Choice askWithDialog(const OpenFailure& failure)
{
    StartupProblemDialog dialog(failure);
    dialog.exec();
    // Closing the window without pressing a button leaves m_choice at its initial Quit, so the
    // loop then ends with an empty text.
    return dialog.choice();
}

QString chooseWithDialog()
{
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("باز کردن پایگاه داده"), QDir::homePath(),
                                        QStringLiteral("پایگاه داده (*.db);;همه فایل‌ها (*)"));
}

} // namespace

StartupProblemDialog::StartupProblemDialog(const OpenFailure& failure, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::StartupProblemDialog>())
{
    m_ui->setupUi(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_ui->LabelIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));
    m_ui->LabelText->setText(failure.message());
    // The detail is technical text, so it is set left to right with absolute left alignment, which
    // keeps it readable inside a right-to-left layout.
    QTextOption option = m_ui->TextDetails->document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    m_ui->TextDetails->document()->setDefaultTextOption(option);
    m_ui->TextDetails->setPlainText(failure.detail);
    // With no detail there is nothing to reveal, so the button is hidden.
    m_ui->ButtonDetails->setVisible(!failure.detail.isEmpty());
    connect(m_ui->ButtonRetry, &QPushButton::clicked, this, [this] { choose(Choice::Retry); });
    connect(m_ui->ButtonOpen, &QPushButton::clicked, this, [this] { choose(Choice::OpenOther); });
    connect(m_ui->ButtonQuit, &QPushButton::clicked, this, [this] { choose(Choice::Quit); });
    connect(m_ui->ButtonDetails, &QPushButton::toggled, this, &StartupProblemDialog::showDetails);
    // Details start hidden, and adjustSize shrinks the dialog to the message alone.
    showDetails(false);
    m_ui->ButtonRetry->setFocus();
}

StartupProblemDialog::~StartupProblemDialog() = default;

void StartupProblemDialog::choose(Choice choice)
{
    m_choice = choice;
    accept();
}

void StartupProblemDialog::showDetails(bool shown)
{
    m_ui->TextDetails->setVisible(shown);
    adjustSize();
}

QString StartupProblemDialog::ensureOpens(const QString& database, Asker ask, FileChooser choose)
{
    if (!ask)
        ask = askWithDialog;
    if (!choose)
        choose = chooseWithDialog;
    // The probe connection only tests the file and is closed straight after each try.
    const QString probe = QStringLiteral("orv-startup-check");
    QString location = database;
    while (true) {
        QString error;
        OpenFailure failure;
        const bool opened = Database::open(location, probe, &error, &failure);
        Database::close(probe);
        // An open that reports success while a failure is recorded still counts as a failure.
        if (opened && !failure.failed())
            return location;
        // An unclassified failure becomes Other, with the open's error text as its detail, so the
        // dialog still has something to show.
        if (!failure.failed()) { // a failure the open did not classify
            failure.cause = OpenFailure::Cause::Other;
            failure.detail = error;
        }
        switch (ask(failure)) {
        case Choice::Retry:
            break;
        case Choice::OpenOther:
            // An empty pick, such as a cancelled file dialog, keeps the previous location, so the
            // next pass tries it again.
            if (const QString other = choose(); !other.isEmpty())
                location = other;
            break;
        case Choice::Quit:
            return {};
        }
    }
}

} // namespace orv
