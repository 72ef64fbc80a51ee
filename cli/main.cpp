// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliApplication.h"
#include "cli/SignalStop.h"
#include "support/DefaultAliases.h"
#include "support/Error.h"
#include "support/RegionalFormats.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace {
/// Memory touched for the first time costs a fault per page, and on a virtual machine each
/// is dear. The heap is therefore taken from the system in one large piece at the start
/// (nothing is touched until used), and the kernel is asked to back it with large pages
/// where it can: one fault per 2 MB instead of one per 4 KB. The advice is only that: a
/// system without large pages ignores it or refuses it, and the heap works as before.
void reserveHeapWithLargePages() {
    constexpr std::size_t Reservation = std::size_t(512) << 20;
    constexpr std::uintptr_t LargePage = std::uintptr_t(2) << 20;
    constexpr int DefaultTopPad = 128 << 10;
    mallopt(M_TOP_PAD, Reservation);
    void* growing = std::malloc(std::size_t(1) << 20); // more than the heap holds: it grows
    mallopt(M_TOP_PAD, DefaultTopPad);                 // later growth as usual
    if (!growing)
        return; // the system gave no such piece: the heap grows as it needs
    const auto from =
        (reinterpret_cast<std::uintptr_t>(growing) + LargePage - 1) & ~(LargePage - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(LargePage - 1);
    if (to > from && to - from <= Reservation) // the heap's piece, not a mapping elsewhere
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    std::free(growing);
}

/// A plain application, or one with fonts (never a window) when the work lays out text.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!CliApplication::needsFonts(arguments))
        return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}
} // namespace

int main(int argc, char** argv) {
    // One command, then the process ends: memory freed on the way stays with it rather than
    // going back to the system (each return flushes the address translations, a cost that
    // grows with the pages, paid again when the next result takes them).
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // large blocks from the heap too, to be used again
    reserveHeapWithLargePages();
    const auto app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("datoskop"));
    RegionalFormats::apply();
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    try {
        SignalStop::install();
    } catch (const Error& e) {
        err << e.message() << '\n'; // a signal then ends the program as it always does
    }
    try {
        DefaultAliases::ensure();
    } catch (const Error& e) {
        // The logs then go to the program's directory; the command itself may still work.
        err << e.message() << '\n';
    }
    const int status = CliApplication().run(app->arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
