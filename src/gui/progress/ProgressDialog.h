#pragma once

#include "core/progress/Progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace orv {

// The progress of a long job in the program: a modal dialog that shows only when the job has taken
// about half a second, with the amount done out of the total in Persian ("۱۲٬۳۴۵ از ۱۰۰٬۰۰۰ رسید")
// and a Cancel button. While it shows, the program's windows keep being painted.
class ProgressDialog : public Progress
{
public:
    // `noun` names what is counted in rows ("رسید", "ردیف"); bytes are counted in megabytes.
    ProgressDialog(QWidget* parent, const QString& title, const QString& noun);
    ~ProgressDialog() override;
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    // Shows the dialog at once with `text` (and no amounts yet), before a job whose first steps may wait:
    // the user sees why the program does not answer. The job's amounts replace the text when they come.
    void announce(const QString& text);

    void begin(qint64 total, Unit unit) override;
    bool update(qint64 done) override;
    void end() override;

    bool wasCancelled() const { return m_cancelled; }
    // Whether the dialog came on screen during the job.
    bool wasShown() const { return m_shown; }

    // The dialog's text for `done` of `total`, in Persian digits.
    static QString text(qint64 done, qint64 total, Unit unit, const QString& noun);

    // Time before the dialog shows (about half a second; tests may set 0).
    static void setDelayMs(int ms);
    // For tests: the next job is cancelled, as if by the Cancel button, once `done` reaches this amount.
    static void cancelNextAt(qint64 done);

private:
    void showDialog();

    QWidget* m_parent;
    QString m_title;
    QString m_noun;
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_started;
    QElapsedTimer m_sinceRedraw;
    qint64 m_total = 0;
    Unit m_unit = Unit::Rows;
    qint64 m_cancelAt = -1;
    bool m_cancelled = false;
    bool m_shown = false;
};

} // namespace orv
