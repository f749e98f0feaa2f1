// Writes a register database of generated receipts, for the benchmarks run from a shell.
//   make_receipts PATH COUNT
#include "ReceiptGenerator.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_receipts PATH COUNT\n");
        return 2;
    }
    QString error;
    if (!orv::ReceiptGenerator::createDatabase(QString::fromLocal8Bit(argv[1]), atoi(argv[2]), &error)) {
        std::fprintf(stderr, "make_receipts: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
