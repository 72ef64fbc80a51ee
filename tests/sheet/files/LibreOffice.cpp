#include "tests/sheet/files/LibreOffice.h"

#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

bool LibreOffice::available() {
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

QString LibreOffice::convert(const QString& file, const QString& filter, const QString& extension,
                             const QString& outDir) {
    const QString profile = TestEnvironment::root() + QStringLiteral("/lo-profile");
    QProcess process;
    process.start(
        QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
         QStringLiteral("--outdir"), outDir, file});
    if (!process.waitForFinished(180000))
        return {};
    const QString result =
        QDir(outDir).filePath(QFileInfo(file).completeBaseName() + u'.' + extension);
    return QFileInfo::exists(result) ? result : QString();
}
