/*
 * Reports a long job's progress through the Progress interface. begin starts two timers. update
 * then throttles redraws, creates the QProgressDialog only once the job has outlasted the delay,
 * and returns false after a cancel. end hides and frees the dialog. Test hooks live in
 * function-local statics: the delay, and a one-shot cancel amount that each new ProgressDialog
 * takes and resets.
 */
#include "gui/progress/ProgressDialog.h"

#include <QApplication>
#include <QLocale>
#include <QProgressDialog>

namespace orv {

namespace {

// The bar runs from 0 to 1000, so it moves in tenths of a percent.
constexpr int kSteps = 1000;
// Redraws happen at most once per 40 ms, so frequent update calls cost only a timer check.
constexpr qint64 kRedrawMs = 40;

int& delayMs()
{
    static int ms = 500;
    return ms;
}

qint64& nextCancelAt()
{
    // -1 means no test cancel is pending.
    static qint64 at = -1;
    return at;
}

QString amount(qint64 value, Progress::Unit unit)
{
    const QLocale persian(QLocale::Persian, QLocale::Iran);
    if (unit == Progress::Unit::Bytes)
        return persian.toString(double(value) / (1024.0 * 1024.0), 'f', 1);
    return persian.toString(value);
}

} // namespace

// std::exchange takes the pending test cancel and resets it to -1, so only this one job is
// cancelled.
ProgressDialog::ProgressDialog(QWidget* parent, const QString& title, const QString& noun)
    : m_parent(parent), m_title(title), m_noun(noun), m_cancelAt(std::exchange(nextCancelAt(), -1))
{
}

ProgressDialog::~ProgressDialog()
{
    end();
}

void ProgressDialog::setDelayMs(int ms)
{
    delayMs() = ms;
}

void ProgressDialog::cancelNextAt(qint64 done)
{
    nextCancelAt() = done;
}

QString ProgressDialog::text(qint64 done, qint64 total, Unit unit, const QString& noun)
{
    const QString what = unit == Unit::Bytes ? QStringLiteral("مگابایت") : noun;
    if (total <= 0)
        return amount(done, unit) + QLatin1Char(' ') + what;
    // "done of total <what>"
    return amount(done, unit) + QStringLiteral(" از ") + amount(total, unit) + QLatin1Char(' ') + what;
}

void ProgressDialog::begin(qint64 total, Unit unit)
{
    m_total = total;
    m_unit = unit;
    m_cancelled = false;
    m_started.start();
    m_sinceRedraw.start();
}

bool ProgressDialog::update(qint64 done)
{
    // Checked before the throttle, so a test cancel fires at its exact amount even before the
    // dialog shows.
    if (m_cancelAt >= 0 && done >= m_cancelAt)
        m_cancelled = true;
    if (m_cancelled)
        return false;
    // Before begin and after end the start timer is invalid, so update only returns true.
    if (!m_started.isValid() || m_sinceRedraw.elapsed() < kRedrawMs)
        return true;
    m_sinceRedraw.start();
    if (!m_dialog) {
        if (m_started.elapsed() < delayMs())
            return true;
        showDialog();
    }
    // A total of zero or less gives the range 0..0, which shows a busy bar instead of an amount.
    m_dialog->setRange(0, m_total > 0 ? kSteps : 0);
    if (m_total > 0)
        m_dialog->setValue(int(qBound(qint64(0), done * kSteps / m_total, qint64(kSteps))));
    m_dialog->setLabelText(text(done, m_total, m_unit, m_noun));
    // The dialog is modal: only its Cancel button answers, and every window is painted.
    QCoreApplication::processEvents();
    if (m_dialog->wasCanceled())
        m_cancelled = true;
    return !m_cancelled;
}

void ProgressDialog::showDialog()
{
    m_dialog = new QProgressDialog(m_parent);
    m_dialog->setWindowTitle(m_title);
    m_dialog->setLayoutDirection(Qt::RightToLeft);
    m_dialog->setCancelButtonText(QStringLiteral("انصراف")); // cancel
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // The dialog neither closes nor resets at the top of its range, so only end() hides it and
    // wasCanceled() stays readable.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    // The delay is already applied in update, so the dialog shows as soon as show() is called.
    m_dialog->setMinimumDuration(0);
    m_dialog->setMinimumWidth(320);
    m_dialog->setRange(0, m_total > 0 ? kSteps : 0);
    m_dialog->show();
    m_shown = true;
}

void ProgressDialog::announce(const QString& text)
{
    if (!m_dialog)
        showDialog();
    m_dialog->setRange(0, 0);
    m_dialog->setLabelText(text);
    // Painted now: what follows may keep the program from painting for a while.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

void ProgressDialog::end()
{
    if (m_dialog) {
        m_dialog->hide();
        // Freed later rather than at once; clearing m_dialog lets the next job build a fresh
        // dialog.
        m_dialog->deleteLater();
        m_dialog = nullptr;
    }
    // After this, update does nothing until begin runs again.
    m_started.invalidate();
}

} // namespace orv
