// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded (LD_PRELOAD) into a program under test: counts its writing calls on files
// (write, pwrite, fwrite, fflush, ftruncate, fsync, fdatasync on regular files, unlink;
// not the event loop's wake-ups, which come and go with timing) and kills the program with
// SIGKILL at the one DATOSKOP_KILL_AT numbers, a write going half way first. With
// DATOSKOP_KILL_COUNT naming a file, the number of calls made is written there at exit.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long killAt() {
    static const long at = [] {
        const char* text = std::getenv("DATOSKOP_KILL_AT");
        return text ? std::atol(text) : 0L;
    }();
    return at;
}

long calls = 0;

bool strikes() {
    return ++calls == killAt();
}

bool isFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool strikesFile(int fd) {
    return isFile(fd) && strikes();
}

template <typename F> F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

[[noreturn]] void die() {
    ::raise(SIGKILL);
    std::abort();
}

__attribute__((destructor)) void reportCount() {
    if (const char* file = std::getenv("DATOSKOP_KILL_COUNT")) {
        const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        char text[32];
        const int n = std::snprintf(text, sizeof text, "%ld\n", calls);
        if (fd >= 0) {
            (void)!real<ssize_t (*)(int, const void*, size_t)>("write")(fd, text,
                                                                        static_cast<size_t>(n));
            ::close(fd);
        }
    }
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t n) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    if (strikesFile(fd)) {
        next(fd, data, n / 2);
        die();
    }
    return next(fd, data, n);
}

ssize_t pwrite(int fd, const void* data, size_t n, off_t at) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (strikesFile(fd)) {
        next(fd, data, n / 2, at);
        die();
    }
    return next(fd, data, n, at);
}

ssize_t pwrite64(int fd, const void* data, size_t n, off_t at) {
    return pwrite(fd, data, n, at);
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    static const auto next = real<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    static const auto flush = real<int (*)(FILE*)>("fflush");
    if (strikesFile(::fileno(stream))) {
        next(data, size, count / 2, stream);
        flush(stream);
        die();
    }
    return next(data, size, count, stream);
}

int fflush(FILE* stream) {
    static const auto next = real<int (*)(FILE*)>("fflush");
    if (strikesFile(::fileno(stream)))
        die();
    return next(stream);
}

int ftruncate(int fd, off_t length) {
    static const auto next = real<int (*)(int, off_t)>("ftruncate");
    if (strikesFile(fd))
        die();
    return next(fd, length);
}

int ftruncate64(int fd, off_t length) {
    return ftruncate(fd, length);
}

int fsync(int fd) {
    static const auto next = real<int (*)(int)>("fsync");
    if (strikes()) // directories too
        die();
    return next(fd);
}

int fdatasync(int fd) {
    static const auto next = real<int (*)(int)>("fdatasync");
    if (strikesFile(fd))
        die();
    return next(fd);
}

int unlink(const char* path) {
    static const auto next = real<int (*)(const char*)>("unlink");
    if (strikes())
        die();
    return next(path);
}

} // extern "C"
