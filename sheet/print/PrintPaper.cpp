// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/print/PrintPaper.h"

namespace {
// Holds one paper size for the whole program, A4 at first; setCurrent() ignores an invalid size.
QPageSize& paper() {
    static QPageSize current(QPageSize::A4);
    return current;
}
} // namespace

QPageSize PrintPaper::current() {
    return paper();
}

void PrintPaper::setCurrent(const QPageSize& size) {
    if (size.isValid())
        paper() = size;
}
