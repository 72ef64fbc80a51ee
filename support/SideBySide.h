// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <thread>

/// Runs `other` on a second thread while `own` runs on this one, and returns once both have
/// ended. A failure of either is raised here, this thread's first; the second thread is
/// always joined before anything is raised.
template <class Own, class Other> void runSideBySide(Own&& own, Other&& other) {
    std::exception_ptr failure;
    std::thread helper([&] {
        try {
            other();
        } catch (...) { // out of memory, a file cut short: raised again in the caller's thread
            failure = std::current_exception();
        }
    });
    try {
        own();
    } catch (...) {
        helper.join();
        throw;
    }
    helper.join();
    if (failure)
        std::rethrow_exception(failure);
}
