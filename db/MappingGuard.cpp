// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/MappingGuard.h"

#include <array>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

/// One watched mapping. The handler reads the slots without a lock: a slot is filled in
/// the order flag, length, start and emptied start first, so a handler that sees a start
/// sees the rest.
struct Slot {
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::size_t> length{0};
    std::atomic<std::atomic<bool>*> changed{nullptr};
};

constexpr int SlotCount = 4096;
std::array<Slot, SlotCount> g_slots;
std::mutex g_claiming; // watch and unwatch among themselves; the handler takes no lock
struct sigaction g_previous {};
std::uintptr_t g_pageSize = 4096;

/// Hands a signal that is not ours to whoever handled it before us; with nobody, puts the
/// default action back so that the faulting read raises it again and ends the program.
void passOn(int signal, siginfo_t* info, void* context) {
    if ((g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_sigaction) {
        g_previous.sa_sigaction(signal, info, context);
        return;
    }
    if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN &&
        g_previous.sa_handler) {
        g_previous.sa_handler(signal);
        return;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(SIGBUS, &fallback, nullptr);
}

void onBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Slot& slot : g_slots) {
        const std::uintptr_t start = slot.start.load(std::memory_order_acquire);
        if (start == 0 || address < start ||
            address - start >= slot.length.load(std::memory_order_relaxed))
            continue;
        // A page of zeros over the vanished one; the raw system call, as the C library's
        // mmap may be wrapped by tools that are not safe inside a signal handler.
        const std::uintptr_t page = address & ~(g_pageSize - 1);
        const long mapped = ::syscall(SYS_mmap, page, g_pageSize, PROT_READ,
                                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (mapped == -1)
            break;
        if (std::atomic<bool>* changed = slot.changed.load(std::memory_order_relaxed))
            changed->store(true, std::memory_order_relaxed);
        return;
    }
    passOn(signal, info, context);
}

void installOnce() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        g_pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = &onBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previous);
    });
}

} // namespace

int MappingGuard::watch(const void* start, std::size_t length, std::atomic<bool>* changed) {
    if (!start || length == 0)
        return -1;
    installOnce();
    const std::lock_guard lock(g_claiming);
    for (int i = 0; i < SlotCount; ++i) {
        Slot& slot = g_slots[static_cast<std::size_t>(i)];
        if (slot.start.load(std::memory_order_relaxed) != 0)
            continue;
        slot.changed.store(changed, std::memory_order_relaxed);
        slot.length.store(length, std::memory_order_relaxed);
        slot.start.store(reinterpret_cast<std::uintptr_t>(start), std::memory_order_release);
        return i;
    }
    return -1;
}

void MappingGuard::unwatch(int watch) {
    if (watch < 0 || watch >= SlotCount)
        return;
    const std::lock_guard lock(g_claiming);
    Slot& slot = g_slots[static_cast<std::size_t>(watch)];
    slot.start.store(0, std::memory_order_release);
    slot.length.store(0, std::memory_order_relaxed);
    slot.changed.store(nullptr, std::memory_order_relaxed);
}
