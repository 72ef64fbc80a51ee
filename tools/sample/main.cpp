// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the sample tables into a directory: datoskop-sample DIRECTORY
#include "support/Error.h"
#include "tools/sample/SampleData.h"

#include <QCoreApplication>

#include <cstdio>

// Command-line entry that writes the sample tables into the given directory, returning 0 on
// success, 1 on an exception and 2 on wrong usage.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: datoskop-sample DIRECTORY\n");
        return 2;
    }
    try {
        // The argument arrives in the local 8-bit encoding, so it is decoded as such.
        SampleData::writeAll(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datoskop-sample: %s\n", qUtf8Printable(errorMessage(e)));
        return 1;
    }
    return 0;
}
