// The command line's progress line: shown on a terminal only, rewritten in place, cleared at the end.
#include "core/progress/ProgressLine.h"

#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using namespace orv;

namespace {

// Runs a short job of 3 updates with a progress line on `fd`.
void runJob(int fd)
{
    ProgressLine line(QStringLiteral("export"), fd);
    line.begin(200000, Progress::Unit::Rows);
    for (qint64 done : {50000, 100000, 200000}) {
        QVERIFY(line.update(done));
        // Sleeping 120 ms lets each update land outside the redraw interval, so it is drawn
        // instead of skipped; without the wait the 50% line might never be written.
        QTest::qWait(120); // past the redraw interval
    }
    line.end();
}

QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    ssize_t n;
    // The loop ends when read returns 0 at end of input, or -1 once a non-blocking descriptor has
    // nothing left.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    return bytes;
}

} // namespace

class ProgressLineTest : public QObject
{
    Q_OBJECT

private slots:
    void text_data()
    {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rows") << qint64(12345) << qint64(100000) << int(Progress::Unit::Rows)
                              << "export: 12,345 of 100,000 rows (12%)";
        // A total of -1 means the total is unknown, so neither "of" nor a percentage is shown.
        QTest::newRow("total unknown") << qint64(7) << qint64(-1) << int(Progress::Unit::Rows) << "export: 7 rows";
        // 3 << 20 bytes is shown as 3.0 MB. 3/40 is 7.5%, which is shown as 7%, so the percentage
        // is cut down, not rounded; likewise 12345 of 100000 shows 12%.
        QTest::newRow("bytes") << qint64(3 << 20) << qint64(40 << 20) << int(Progress::Unit::Bytes)
                               << "export: 3.0 of 40.0 MB (7%)";
    }

    void text()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(int, unit);
        QFETCH(QString, expected);
        QCOMPARE(ProgressLine::text(QStringLiteral("export"), done, total, Progress::Unit(unit)), expected);
    }

    void showsOnATerminalOnly()
    {
        int master = -1, slave = -1;
        // The slave end is a terminal, so a progress line should appear on it; the pipe below is
        // not a terminal.
        QVERIFY(::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
        runJob(slave);
        ::close(slave);
        ::fcntl(master, F_SETFL, O_NONBLOCK);
        // The master was made non-blocking first, so reading stops once the output is drained
        // instead of waiting for more.
        const QByteArray terminal = readAll(master);
        ::close(master);
        QVERIFY2(terminal.contains("\rexport: 100,000 of 200,000 rows (50%)"), terminal.constData());
        // The output ends with a carriage return and erase-to-end-of-line, so the next output
        // starts on a clean line.
        QVERIFY(terminal.endsWith("\r\x1b[K")); // cleared, for the command's own output

        int pipe[2];
        QVERIFY(::pipe(pipe) == 0);
        runJob(pipe[1]);
        ::close(pipe[1]);
        QCOMPARE(readAll(pipe[0]), QByteArray());
        ::close(pipe[0]);
    }
};

QTEST_GUILESS_MAIN(ProgressLineTest)
#include "tst_progressline.moc"
