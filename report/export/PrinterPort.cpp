// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/export/PrinterPort.h"

#include "support/Error.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Delivers a finished print file to a printer port. The trimmed port name is first resolved to a
// path through the table or as an absolute path; a name that resolves to nothing is treated as a
// print queue. For a path, the whole file is read into memory and written out by system calls; for
// a queue, the lp program gets the file name. Each step reports failure by throwing Error, and no
// state is kept between calls.
struct PortDevice {
    const char* port;
    const char* device;
};

constexpr PortDevice Ports[] = {
    {"lpt1", "/dev/lp0"},
    {"lpt2", "/dev/lp1"},
    {"com1", "/dev/ttyS0"},
    {"com2", "/dev/ttyS1"},
};

/// Closes a descriptor however the writing ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // reused.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    /// Closes it now; false when closing reports an error (data not written).
    bool close() {
        const int fd = m_fd;
        // Cleared before closing, so the destructor does not close the number again, even when
        // this close fails.
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

QString systemError(int error) {
    return qt_error_string(error);
}

QByteArray readSpool(const QString& file) {
    QFile spool(file);
    if (!spool.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Soubor %1 nelze přečíst: %2").arg(file, spool.errorString()));
    return spool.readAll();
}

void writeDevice(const QByteArray& bytes, const QString& port, const QString& device) {
    const QByteArray path = QFile::encodeName(device);
    struct stat st {};
    // A path that does not exist counts as a regular file and is created. An existing device or
    // pipe is opened without the create and truncate flags.
    const bool exists = ::stat(path.constData(), &st) == 0;
    const bool regular = !exists || S_ISREG(st.st_mode);
    // Opened without waiting: a pipe nobody reads, or a serial line without a carrier, is
    // an error now rather than a hang. A file is replaced, as a copy onto it would do.
    const int flags =
        O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (regular ? O_CREAT | O_TRUNC : 0);
    Descriptor fd(::open(path.constData(), flags, 0666));
    if (fd.get() < 0)
        throw Error(
            QStringLiteral("Port %1 (%2) nelze otevřít: %3").arg(port, device, systemError(errno)));
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    // By now the descriptor is back in blocking mode, so a slow printer makes write wait instead
    // of failing with EAGAIN. One write may take only part of the bytes; done marks where the next
    // one continues.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.constData() + done, size_t(bytes.size() - done));
        // A signal interrupted the call before anything was written, so the same piece is tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno, so it is reported as EIO; carrying on would loop
        // without progress.
        if (n <= 0)
            throw Error(QStringLiteral("Na port %1 (%2) se nepodařilo zapsat: %3")
                            .arg(port, device, systemError(n < 0 ? errno : EIO)));
        done += n;
    }
    // Some write errors surface only on closing, so the result counts as part of the writing.
    if (!fd.close())
        throw Error(QStringLiteral("Na port %1 (%2) se nepodařilo zapsat: %3")
                        .arg(port, device, systemError(errno)));
}

void sendToQueue(const QString& file, const QString& queue) {
    QProcess lp;
    lp.setProgram(QStringLiteral("lp"));
    lp.setArguments(
        {QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw"), file});
    lp.start();
    if (!lp.waitForStarted())
        throw Error(QStringLiteral("Tiskovou frontu %1 nelze použít: program lp nelze spustit (%2)")
                        .arg(queue, lp.errorString()));
    // Gives lp an end of input, so it cannot sit waiting for data from this process.
    lp.closeWriteChannel();
    // The limit is in milliseconds, two minutes. After that lp is killed and waited for, so that
    // no running process is left behind when lp is destroyed.
    if (!lp.waitForFinished(120000)) {
        lp.kill();
        lp.waitForFinished();
        throw Error(QStringLiteral("Tisková fronta %1 neodpovídá").arg(queue));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw Error(QStringLiteral("Tisková fronta %1 tisk odmítla: %2")
                        .arg(queue, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
}

} // namespace

QString PrinterPort::device(const QString& port) {
    // "LPT1" with spaces around it gives /dev/lp0, "/tmp/out" stays as it is, and "office" gives
    // an empty string.
    const QString name = port.trimmed();
    for (const PortDevice& p : Ports)
        if (name.compare(QLatin1String(p.port), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(p.device);
    return QDir::isAbsolutePath(name) ? name : QString();
}

void PrinterPort::send(const QString& file, const QString& port) {
    const QString name = port.trimmed();
    if (name.isEmpty())
        throw Error(QStringLiteral("Není zadán port tiskárny"));
    const QString target = device(name);
    if (target.isEmpty())
        sendToQueue(file, name);
    else
        writeDevice(readSpool(file), name, target);
}
