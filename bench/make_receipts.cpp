// Writes a register database of generated receipts, for the benchmarks run from a shell.
//   make_receipts PATH COUNT        a new database file
//   make_receipts URI COUNT         the register made in an empty server database (postgresql://...)
#include "ReceiptGenerator.h"

#include "core/data/ServerAddress.h"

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
    const QString location = QString::fromLocal8Bit(argv[1]);
    const bool made = orv::ServerAddress::isServerUri(location)
        ? orv::ReceiptGenerator::fillServer(location, atoi(argv[2]), &error)
        : orv::ReceiptGenerator::createDatabase(location, atoi(argv[2]), &error);
    if (!made) {
        std::fprintf(stderr, "make_receipts: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
