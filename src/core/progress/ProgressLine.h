#pragma once

#include "core/progress/Progress.h"

#include <QElapsedTimer>
#include <QString>

namespace orv {

// A progress line for the command line: "export: 12,345 of 100,000 rows (12%)", rewritten in place on
// standard error about ten times a second and cleared when the job ends. It shows only when the stream
// is a terminal: redirected output gets nothing of it. While it shows, Ctrl+C cancels the job (update()
// returns false) instead of killing the program, so the job can clean up after itself.
class ProgressLine : public Progress
{
public:
    // `label` starts the line (the command's name); `fd` is the stream it writes to.
    explicit ProgressLine(const QString& label, int fd = 2);
    ~ProgressLine() override;
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void begin(qint64 total, Unit unit) override;
    bool update(qint64 done) override;
    void end() override;

    // Whether the line shows at all (the stream is a terminal).
    bool isShown() const { return m_shown; }
    // Whether the user pressed Ctrl+C during the job.
    bool wasCancelled() const;

    // The line's text for `done` of `total` (no terminal control characters).
    static QString text(const QString& label, qint64 done, qint64 total, Unit unit);

private:
    void write(const QByteArray& bytes) const;
    void restoreInterrupt();

    QString m_label;
    int m_fd;
    bool m_shown;
    bool m_active = false;
    bool m_handlerInstalled = false;
    qint64 m_total = 0;
    Unit m_unit = Unit::Rows;
    QElapsedTimer m_sinceShown;
};

} // namespace orv
