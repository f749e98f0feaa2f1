/*
 * Draws a job's progress as one line on a terminal stream. begin() records the total and unit and,
 * on a terminal, takes over Ctrl+C and draws the zero state. update() redraws at most every
 * kRedrawMs and reports a cancel. end(), also run by the destructor, clears the line and hands
 * Ctrl+C back. On a stream that is not a terminal, each call returns at once and update() always
 * returns true.
 */
#include "core/progress/ProgressLine.h"

#include "core/platform/Console.h"

#include <QLocale>

namespace orv {

namespace {

constexpr qint64 kRedrawMs = 100;

QString amount(qint64 value, Progress::Unit unit)
{
    const QLocale c = QLocale::c();
    if (unit == Progress::Unit::Bytes)
        return c.toString(double(value) / (1024.0 * 1024.0), 'f', 1);
    // QLocale::c() omits group separators by default, and clearing the options turns them on:
    // 12345 rows read "12,345", while 1572864 bytes read "1.5".
    QLocale grouped = c;
    grouped.setNumberOptions({});
    return grouped.toString(value);
}

} // namespace

ProgressLine::ProgressLine(const QString& label, int fd)
    : m_label(label), m_fd(fd), m_shown(Console::isTerminal(fd))
{
}

ProgressLine::~ProgressLine()
{
    end();
}

QString ProgressLine::text(const QString& label, qint64 done, qint64 total, Unit unit)
{
    const QString what = unit == Unit::Bytes ? QStringLiteral(" MB") : QStringLiteral(" rows");
    QString line = label + QStringLiteral(": ") + amount(done, unit);
    if (total > 0) {
        line += QStringLiteral(" of ") + amount(total, unit) + what
              + QStringLiteral(" (%1%)").arg(qBound(qint64(0), done * 100 / total, qint64(100)));
    } else {
        line += what;
    }
    return line;
}

void ProgressLine::begin(qint64 total, Unit unit)
{
    m_total = total;
    m_unit = unit;
    m_active = true;
    if (!m_shown)
        return;
    // The result is kept so that end() releases the handler only if this object took it.
    m_handlerInstalled = Console::catchInterrupt();
    write('\r' + text(m_label, 0, m_total, m_unit).toUtf8() + "\x1b[K");
    m_sinceShown.start();
}

bool ProgressLine::update(qint64 done)
{
    if (!m_shown)
        return true;
    // Checked before the redraw limit, so a Ctrl+C stops the job at its next update, not up to 100
    // ms later.
    if (Console::wasInterrupted())
        return false;
    if (m_sinceShown.isValid() && m_sinceShown.elapsed() < kRedrawMs)
        return true;
    write('\r' + text(m_label, done, m_total, m_unit).toUtf8() + "\x1b[K");
    m_sinceShown.start();
    return true;
}

void ProgressLine::end()
{
    // Only the first end() after begin() clears the line, so the destructor's call after an
    // explicit end() writes nothing.
    if (!m_active)
        return;
    m_active = false;
    if (!m_shown)
        return;
    write("\r\x1b[K");
    restoreInterrupt();
}

bool ProgressLine::wasCancelled() const
{
    return m_shown && Console::wasInterrupted();
}

void ProgressLine::write(const QByteArray& bytes) const
{
    Console::write(m_fd, bytes);
}

void ProgressLine::restoreInterrupt()
{
    if (m_handlerInstalled)
        Console::releaseInterrupt();
    m_handlerInstalled = false;
}

} // namespace orv
