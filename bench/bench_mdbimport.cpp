// Time to bring a large old Access file across.
//   python3 make_big_fixture.py /tmp/orv-big.mdb -n 50000
//   bench_mdbimport /tmp/orv-big.mdb [runs]
//   bench_mdbimport /tmp/orv-big.mdb --keep NEW.db     (one run, keeping the result to look at)
// Compare with: time mdb-export /tmp/orv-big.mdb PAZIRESH > /dev/null
#include "core/import/ImportReport.h"
#include "core/import/MdbImporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

using namespace orv;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 2) {
        QTextStream(stderr) << "usage: bench_mdbimport OLD.mdb [runs | --keep NEW.db]\n";
        return 2;
    }
    const QString mdb = QString::fromLocal8Bit(argv[1]);
    const bool keep = argc > 3 && qstrcmp(argv[2], "--keep") == 0;
    const int runs = keep ? 1 : argc > 2 ? qMax(1, atoi(argv[2])) : 3;
    out << "source: " << mdb << " (" << QFileInfo(mdb).size() / 1024 << " KiB)\n";
    qint64 best = -1;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir dir;
        const QString target = keep ? QString::fromLocal8Bit(argv[3]) : dir.filePath(QStringLiteral("orv.db"));
        ImportReport report;
        QString error;
        QElapsedTimer timer;
        timer.start();
        if (!MdbImporter::import(mdb, target, &report, &error)) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
        const qint64 ms = timer.elapsed();
        best = best < 0 ? ms : qMin(best, ms);
        out << "run " << run + 1 << ": " << ms << " ms, " << QFileInfo(target).size() / 1024 << " KiB written\n";
        if (run == 0)
            out << report.summary();
    }
    out << "best: " << best << " ms\n";
    return 0;
}
