// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>

/// Keeps a read through a file mapping from killing the program when another program
/// shrinks the file under it. Reading a page past the file's new end raises SIGBUS; for a
/// watched mapping the handler puts a page of zeros in its place and sets the mapping's
/// flag, and the read goes on. The reader checks the flag after reading and raises an
/// error in place of what it read. A SIGBUS anywhere else takes its usual course.
class MappingGuard {
public:
    /// Watches length bytes from start until unwatch; sets *changed when a read there fails.
    /// Returns the watch's number, -1 when every slot is taken (the mapping is then read
    /// unguarded).
    static int watch(const void* start, std::size_t length, std::atomic<bool>* changed);
    /// Stops watching (before the mapping is unmapped).
    static void unwatch(int watch);
};
