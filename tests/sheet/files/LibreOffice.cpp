// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sheet/files/LibreOffice.h"

#include "tests/testsupport/TestEnvironment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

bool LibreOffice::available() {
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

bool LibreOffice::convert(const QStringList& files, const QString& filter, const QString& outDir) {
    const QString profile = TestEnvironment::root() + QStringLiteral("/lo-profile");
    QProcess process;
    process.start(QStringLiteral("soffice"),
                  QStringList{QStringLiteral("-env:UserInstallation=") +
                                  QUrl::fromLocalFile(profile).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                              QStringLiteral("--outdir"), outDir} +
                      files);
    return process.waitForFinished(180000) && process.exitCode() == 0;
}
