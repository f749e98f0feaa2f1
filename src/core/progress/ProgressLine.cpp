#include "core/progress/ProgressLine.h"

#include <QLocale>

#include <csignal>
#include <unistd.h>

namespace orv {

namespace {

constexpr qint64 kRedrawMs = 100;

volatile std::sig_atomic_t interrupted = 0;
struct sigaction previousInterrupt;

extern "C" void onInterrupt(int)
{
    interrupted = 1;
}

QString amount(qint64 value, Progress::Unit unit)
{
    const QLocale c = QLocale::c();
    if (unit == Progress::Unit::Bytes)
        return c.toString(double(value) / (1024.0 * 1024.0), 'f', 1);
    QLocale grouped = c;
    grouped.setNumberOptions({});
    return grouped.toString(value);
}

} // namespace

ProgressLine::ProgressLine(const QString& label, int fd)
    : m_label(label), m_fd(fd), m_shown(::isatty(fd) == 1)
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
    interrupted = 0;
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    m_handlerInstalled = ::sigaction(SIGINT, &action, &previousInterrupt) == 0;
    write('\r' + text(m_label, 0, m_total, m_unit).toUtf8() + "\x1b[K");
    m_sinceShown.start();
}

bool ProgressLine::update(qint64 done)
{
    if (!m_shown)
        return true;
    if (interrupted)
        return false;
    if (m_sinceShown.isValid() && m_sinceShown.elapsed() < kRedrawMs)
        return true;
    write('\r' + text(m_label, done, m_total, m_unit).toUtf8() + "\x1b[K");
    m_sinceShown.start();
    return true;
}

void ProgressLine::end()
{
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
    return m_shown && interrupted;
}

void ProgressLine::write(const QByteArray& bytes) const
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            return;
        written += n;
    }
}

void ProgressLine::restoreInterrupt()
{
    if (m_handlerInstalled)
        ::sigaction(SIGINT, &previousInterrupt, nullptr);
    m_handlerInstalled = false;
}

} // namespace orv
