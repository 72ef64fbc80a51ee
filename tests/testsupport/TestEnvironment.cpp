// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdlib>
#include <unistd.h>

namespace {
QTemporaryDir* g_root = nullptr;
pid_t g_owner = 0;

/// Removes the per-user directories when the test program ends. A forked child ends with
/// _exit, but the check keeps any child that does call exit from removing its parent's.
void removeRoot() {
    if (getpid() == g_owner)
        delete g_root;
    g_root = nullptr;
}
} // namespace

namespace TestEnvironment {

void setUp() {
    if (!g_root) {
        g_root = new QTemporaryDir();
        g_owner = getpid();
        std::atexit(removeRoot);
    }
    const QByteArray base = QFile::encodeName(g_root->path());
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QByteArray dir = base + '/' + var;
        QDir().mkpath(QString::fromLocal8Bit(dir));
        setenv(var, dir.constData(), 1);
    }
    QDir().mkpath(QString::fromLocal8Bit(base + "/tmp"));
    setenv("TMPDIR", (base + "/tmp").constData(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
}

QString root() {
    return g_root->path();
}

QString freshDir(const QString& name) {
    const QString dir = root() + QStringLiteral("/t/") + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

} // namespace TestEnvironment
