// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SignalStop.h"

#include "support/Error.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<int> g_signal{0}; // lock-free: safe to set in a handler
int g_pipe[2] = {-1, -1};     // the handler wakes the watching thread through it
std::mutex g_mutex;           // guards g_staging against the commit
std::string g_staging;        // the staging directory being written, empty when none

static_assert(std::atomic<int>::is_always_lock_free);

void onSignal(int signal) {
    const int saved = errno;
    int none = 0;
    g_signal.compare_exchange_strong(none, signal);
    const char byte = 1;
    if (write(g_pipe[1], &byte, 1) < 0) {
        // Nothing to do in a handler: the note above is what counts.
    }
    errno = saved;
}

void removeTree(const QString& directory) {
    // A file the writer makes while the tree goes is taken by the next round.
    for (int round = 0; round < 3 && QFileInfo::exists(directory); ++round)
        QDir(directory).removeRecursively();
}

// The thread that acts on a signal at once: while a file is being written, the staging
// directory goes and the program ends; otherwise the work stops where it looks at the note.
void watch() {
    for (;;) {
        char byte = 0;
        const ssize_t got = read(g_pipe[0], &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        const std::lock_guard lock(g_mutex);
        if (!g_staging.empty()) {
            removeTree(QString::fromStdString(g_staging));
            _exit(128 + g_signal.load());
        }
    }
}

} // namespace

namespace SignalStop {

void install() {
    if (g_pipe[0] >= 0)
        return;
    if (pipe2(g_pipe, O_CLOEXEC) != 0)
        throw Error(QStringLiteral("Obsluhu signálů nelze připravit: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::thread(watch).detach();
}

int received() {
    return g_signal.load();
}

int exitStatus() {
    const int signal = received();
    return 128 + (signal != 0 ? signal : SIGINT);
}

void reset() {
    g_signal = 0;
}

bool Watcher::keepRunning(qint64) {
    return received() == 0;
}

Watcher& watcher() {
    static Watcher instance;
    return instance;
}

StagedOutput::StagedOutput(const QString& target) {
    const QFileInfo info(target);
    // A link is written through, as a file saved over it would be.
    m_target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    const QFileInfo place(m_target);
    QByteArray pattern =
        QFile::encodeName(place.absolutePath() + QStringLiteral("/.datoskop-XXXXXX"));
    if (!mkdtemp(pattern.data()))
        throw Error(QStringLiteral("Soubor %1 nelze zapsat: %2")
                        .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    m_directory = QFile::decodeName(pattern);
    m_staged = m_directory + QLatin1Char('/') + place.fileName();
    m_hadTmpDir = qEnvironmentVariableIsSet("TMPDIR");
    m_oldTmpDir = qgetenv("TMPDIR");
    qputenv("TMPDIR", pattern);
    const std::lock_guard lock(g_mutex);
    g_staging = pattern.toStdString();
}

StagedOutput::~StagedOutput() {
    if (!m_done) {
        const std::lock_guard lock(g_mutex);
        removeStaging();
    }
}

void StagedOutput::removeStaging() {
    g_staging.clear();
    if (m_hadTmpDir)
        qputenv("TMPDIR", m_oldTmpDir);
    else
        qunsetenv("TMPDIR");
    removeTree(m_directory);
    m_done = true;
}

bool StagedOutput::commit() {
    const std::lock_guard lock(g_mutex);
    if (received() != 0) {
        removeStaging();
        return false;
    }
    const QByteArray staged = QFile::encodeName(m_staged);
    const QByteArray target = QFile::encodeName(m_target);
    struct stat old {};
    if (stat(target.constData(), &old) == 0)
        chmod(staged.constData(), old.st_mode & 07777);
    const bool moved = rename(staged.constData(), target.constData()) == 0;
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    removeStaging();
    if (!moved)
        throw Error(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(m_target, reason));
    return true;
}

} // namespace SignalStop
