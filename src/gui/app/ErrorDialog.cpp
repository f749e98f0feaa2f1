/*
 * Builds the error dialog from its form: an error icon at the style's message-box size, the
 * clerk's sentence, and a details text that stays hidden until the details button is toggled. Each
 * toggle resizes the dialog to what is visible.
 */
#include "gui/app/ErrorDialog.h"

#include "ui_ErrorDialog.h"

#include <QApplication>
#include <QStyle>
#include <QTextOption>

namespace orv {

ErrorDialog::ErrorDialog(QWidget* parent, const QString& text, const QString& detail)
    : QDialog(parent), m_ui(std::make_unique<Ui::ErrorDialog>())
{
    m_ui->setupUi(this);
    // The title is the application name here; ErrorReport sets the program's title over it after
    // construction.
    setWindowTitle(QApplication::applicationName());
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_ui->LabelIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));
    m_ui->LabelText->setText(text);
    // The detail reads left to right whatever its first letter (paths, the server's English).
    QTextOption option = m_ui->TextDetails->document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    m_ui->TextDetails->document()->setDefaultTextOption(option);
    m_ui->TextDetails->setPlainText(detail);
    // Detail made only of spaces or newlines counts as none: the button is hidden and the text can
    // never be opened.
    m_ui->ButtonDetails->setVisible(!detail.trimmed().isEmpty());
    connect(m_ui->ButtonDetails, &QPushButton::toggled, this, &ErrorDialog::showDetails);
    connect(m_ui->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    // Starts collapsed, and adjustSize inside fits the dialog to the text and buttons.
    showDetails(false);
    m_ui->ButtonOk->setFocus();
}

ErrorDialog::~ErrorDialog() = default;

void ErrorDialog::showDetails(bool shown)
{
    m_ui->TextDetails->setVisible(shown);
    // The dialog grows to take the details box and shrinks back when it is hidden.
    adjustSize();
}

} // namespace orv
