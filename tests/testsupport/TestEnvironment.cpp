// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdlib>

namespace {
QTemporaryDir* g_root = nullptr;
}

namespace TestEnvironment {

void setUp() {
    g_root = new QTemporaryDir();
    g_root->setAutoRemove(true);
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
