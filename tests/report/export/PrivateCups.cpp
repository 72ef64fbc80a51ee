// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/report/export/PrivateCups.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Runs a private cupsd for a test: start() builds a directory tree, writes two configuration
// files, launches the scheduler and waits for its socket before it points CUPS_SERVER there.
// addRawQueue() depends on that variable, since the lpadmin it runs finds the scheduler through
// it. Failures leave their reason in m_why, and the destructor stops the process before it removes
// the tree. Programs are looked up in fixed system folders, not in PATH, which often lacks the
// sbin ones.
QString tool(const QString& name) {
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin")});
}

// Sizes are compared in UTF-8 bytes, as write() counts them; counting characters would fail on
// accented text.
bool writeFile(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

PrivateCups::~PrivateCups() {
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        // A scheduler that ignores the polite request for five seconds is killed, so nothing
        // writes into the directory while it is deleted.
        if (!m_cupsd.waitForFinished(5000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished();
        }
    }
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_oldServer);
    else
        qunsetenv("CUPS_SERVER");
    if (!m_dir.isEmpty())
        QDir(m_dir).removeRecursively();
}

bool PrivateCups::start() {
    const QString cupsd = tool(QStringLiteral("cupsd"));
    if (cupsd.isEmpty() || tool(QStringLiteral("lpadmin")).isEmpty() ||
        tool(QStringLiteral("lp")).isEmpty()) {
        m_why = QStringLiteral("cupsd, lpadmin or lp is not installed");
        return false;
    }
    // Outside the test's private temporary folder: the scheduler's helpers run as another
    // user and must reach the spool.
    QByteArray pattern = "/tmp/datoskop-cups-XXXXXX";
    // mkdtemp replaces the X's in place and makes the folder private to its owner, hence the chmod
    // that follows.
    if (!mkdtemp(pattern.data())) {
        m_why = QStringLiteral("no temporary directory");
        return false;
    }
    m_dir = QString::fromLocal8Bit(pattern);
    ::chmod(pattern.constData(), 0755);
    // The mode is set by chmod because mkdir's is cut by the umask; the sticky bit keeps users
    // from deleting each other's files.
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "root"}) {
        QDir(m_dir).mkdir(QString::fromLatin1(sub));
        ::chmod(QFile::encodeName(m_dir + u'/' + QLatin1String(sub)).constData(), 01777);
    }
    // As root the scheduler runs its helpers as lp; otherwise as the user running the test.
    const passwd* user = ::getpwuid(::geteuid());
    const QString account =
        ::geteuid() == 0 || !user ? QStringLiteral("lp") : QString::fromLocal8Bit(user->pw_name);
    const QString socket = m_dir + QStringLiteral("/cups.sock");
    const QString logs = QStringLiteral("ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                        "PageLog %1/log/page_log\n")
                             .arg(m_dir);
    // The policy asks for no authentication, so lpadmin can add a queue without a password. Both
    // placeholders of the second file are filled in one arg() call, so a percent sign in the path
    // cannot be taken for one.
    const bool written =
        writeFile(m_dir + QStringLiteral("/cupsd.conf"),
                  QStringLiteral("Listen %1\nLogLevel info\nBrowsing Off\nWebInterface No\n"
                                 "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                 "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n"
                                 "</Policy>\n")
                      .arg(socket)) &&
        writeFile(m_dir + QStringLiteral("/cups-files.conf"),
                  QStringLiteral("ServerRoot %1/root\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nTempDir %1/tmp\nUser %2\nSandboxing "
                                 "relaxed\n")
                          .arg(m_dir, account) +
                      logs);
    if (!written) {
        m_why = QStringLiteral("cannot write the scheduler's configuration");
        return false;
    }
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // With -f the scheduler stays in the foreground, so the process held here is the one the
    // destructor has to stop.
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), m_dir + "/cupsd.conf",
                          QStringLiteral("-s"), m_dir + "/cups-files.conf"});
    // The socket's appearance is the sign of readiness: 100 tries of 100 ms give it about ten
    // seconds.
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i) {
        if (m_cupsd.state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    if (!QFile::exists(socket)) {
        m_why = QStringLiteral("cupsd does not run here: ") +
                QString::fromLocal8Bit(m_cupsd.readAll()).trimmed() + u' ' + log();
        return false;
    }
    // The flag tells a variable set to nothing from one not set at all.
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_oldServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    return true;
}

// Call it after start() has succeeded. The -E after -p enables the queue and lets it accept jobs.
bool PrivateCups::addRawQueue(const QString& name, int port) {
    QProcess lpadmin;
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    // No driver: the queue passes the jobs on as they are.
    lpadmin.start(tool(QStringLiteral("lpadmin")),
                  {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                   QStringLiteral("socket://127.0.0.1:%1").arg(port)});
    if (!lpadmin.waitForFinished(30000) || lpadmin.exitCode() != 0) {
        m_why = QStringLiteral("lpadmin: ") + QString::fromLocal8Bit(lpadmin.readAll());
        return false;
    }
    return true;
}

QString PrivateCups::log() const {
    QFile f(m_dir + QStringLiteral("/log/error_log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the last 2000 bytes are kept, or the whole log if it is shorter.
    return QString::fromLocal8Bit(f.readAll().right(2000));
}
