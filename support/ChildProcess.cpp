// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What a child reports through the start pipe: the id of a detached program, or the errno
// of a failed exec. A pipe that closes without a failure means the exec succeeded.
struct Report {
    char kind; // 'p' process id, 'e' errno
    long value;
};

void sendReport(int fd, char kind, long value) {
    Report report;
    std::memset(&report, 0, sizeof report);
    report.kind = kind;
    report.value = value;
    [[maybe_unused]] const ssize_t written = ::write(fd, &report, sizeof report);
}

// Finds the program as execvp would, without its fallback of running a file through a shell.
QByteArray resolveProgram(const QString& name, int& error) {
    const QByteArray encoded = QFile::encodeName(name);
    if (name.contains(QLatin1Char('/')))
        return encoded;
    error = ENOENT;
    if (name.isEmpty())
        return {};
    QByteArray path = qgetenv("PATH");
    if (path.isEmpty())
        path = "/bin:/usr/bin";
    for (const QByteArray& dir : path.split(':')) {
        const QByteArray candidate = (dir.isEmpty() ? QByteArray(".") : dir) + '/' + encoded;
        if (::access(candidate.constData(), X_OK) != 0) {
            if (errno == EACCES)
                error = EACCES; // found but not runnable: said unless a later one runs
        } else if (QFileInfo(QFile::decodeName(candidate)).isFile()) {
            return candidate;
        }
    }
    return {};
}

// Reads the start pipe until every writer has gone: the errno of a failed exec (0 when the
// exec succeeded), and the id of a detached program into `started`.
int readReports(int fd, pid_t& started) {
    int error = 0;
    Report report;
    for (;;) {
        const ssize_t n = ::read(fd, &report, sizeof report);
        if (n < 0 && errno == EINTR)
            continue;
        if (n != static_cast<ssize_t>(sizeof report))
            return error;
        if (report.kind == 'p')
            started = static_cast<pid_t>(report.value);
        else
            error = static_cast<int>(report.value);
    }
}

// Waits for a child of ours to end and collects it.
void collect(pid_t pid) {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

void closeOtherFiles(int keep) {
    if (keep > 3)
        ::close_range(3, keep - 1, 0);
    if (::close_range(keep + 1, ~0U, 0) == 0)
        return;
    const long last = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
    for (long fd = 3; fd < last; ++fd)
        if (fd != keep)
            ::close(static_cast<int>(fd));
}

// Runs in the new process: only async-signal-safe calls from here on.
[[noreturn]] void execChild(const char* path, char* const argv[], const int* niceValue,
                            int reportFd) {
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0 && devNull != STDIN_FILENO) {
        ::dup2(devNull, STDIN_FILENO);
        ::close(devNull);
    }
    closeOtherFiles(reportFd);
    if (niceValue)
        ::setpriority(PRIO_PROCESS, 0, *niceValue);
    ::execv(path, argv);
    sendReport(reportFd, 'e', errno);
    ::_exit(127);
}

} // namespace

int ChildProcess::start(const QStringList& arguments, std::optional<int> niceValue, Mode mode) {
    m_pid = 0;
    m_waitable = false;
    int error = 0;
    const QByteArray path = resolveProgram(arguments.value(0), error);
    if (path.isEmpty())
        return error;
    // Everything the new process needs is made before the fork.
    std::vector<QByteArray> encoded;
    for (const QString& argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int nice = niceValue.value_or(0);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return errno;
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int forkError = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return forkError;
    }
    if (pid == 0) {
        ::close(fds[0]);
        if (mode == Mode::Detached) {
            // The program becomes a grandchild, so init reaps it when it ends.
            const pid_t grandchild = ::fork();
            if (grandchild != 0) {
                sendReport(fds[1], grandchild < 0 ? 'e' : 'p', grandchild < 0 ? errno : grandchild);
                ::_exit(0);
            }
        }
        execChild(path.constData(), argv.data(), niceValue ? &nice : nullptr, fds[1]);
    }
    ::close(fds[1]);
    if (mode == Mode::Detached)
        collect(pid); // the go-between has ended at once
    pid_t started = pid;
    const int startError = readReports(fds[0], started);
    ::close(fds[0]);
    if (startError != 0) {
        if (mode == Mode::Waitable)
            collect(pid);
        return startError;
    }
    m_pid = started;
    m_waitable = mode == Mode::Waitable;
    return 0;
}

bool ChildProcess::reap(bool block) {
    if (!m_waitable)
        return true;
    for (;;) {
        const pid_t result = ::waitpid(m_pid, nullptr, block ? 0 : WNOHANG);
        if (result < 0 && errno == EINTR)
            continue;
        if (result == 0)
            return false;
        // Ended, or no longer ours to wait for (ECHILD): either way there is nothing to wait on.
        m_waitable = false;
        return true;
    }
}

void ChildProcess::waitBlocking() {
    reap(true);
}

bool ChildProcess::waitProcessingEvents() {
    if (!QCoreApplication::instance()) {
        reap(true);
        return true;
    }
    if (reap(false))
        return true;
    // Polled, as a process end is no event of the loop; 10 ms keeps the windows lively
    // without spinning.
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (reap(false))
            loop.quit();
    });
    poll.start();
    loop.exec();
    return !m_waitable;
}
