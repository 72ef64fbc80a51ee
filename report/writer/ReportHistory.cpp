// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/ReportHistory.h"

#include "report/writer/EReport.h"
#include "report/writer/SafeFileName.h"

#include "sheet/F1FileType.h"
#include "sheet/TF1Book.h"
#include "support/Aliases.h"
#include "support/CzechText.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

QString ReportHistory::fileName(const QString& reportName, const QString& number,
                                const QDateTime& when, int copy) {
    QString name =
        reportName + u',' + number + u',' + when.toString(QStringLiteral("dd.MM.yyyy,hh.mm"));
    if (copy > 1)
        name += u',' + QString::number(copy);
    name += QStringLiteral(".xls");
    return safeFileName(OdstranMezery(name));
}

QString ReportHistory::directory(const QString& alias) {
    const QString base = AdresarAliasu(alias);
    if (base.isEmpty())
        throw EReport(
            QStringLiteral("Alias %1 neurčuje adresář historie sestav (Aliasy.ini).").arg(alias));
    return PridejLomitko(base) + QStringLiteral("sestavy/");
}

QString ReportHistory::save(TF1Book& book, const QString& alias, const QString& name,
                            const QString& number, const QDateTime& when) {
    const QString dir = directory(alias);
    if (!QDir().mkpath(dir))
        throw EReport(QStringLiteral("Nelze vytvořit adresář %1").arg(dir));
    // The book is written whole under a hidden name first, then linked to the first free
    // name: a link never replaces a file, so two reports of one minute (from two programs
    // at once too) both stay, and no name ever shows a half-written file.
    const QString first = fileName(name, number, when);
    const QString written = dir + QStringLiteral(".~%1.%2").arg(first).arg(getpid());
    book.SaveFile(written, F1FileExcel97);
    const QByteArray from = QFile::encodeName(written);
    for (int copy = 1;; ++copy) {
        const QString path = dir + fileName(name, number, when, copy);
        if (::link(from.constData(), QFile::encodeName(path).constData()) == 0) {
            QFile::remove(written);
            return path;
        }
        if (errno == EEXIST)
            continue;
        const int reason = errno;
        if ((reason == EPERM || reason == EOPNOTSUPP || reason == ENOSYS) && !QFile::exists(path) &&
            QFile::rename(written, path))
            return path; // a file system without links: the name was free a moment ago
        QFile::remove(written);
        throw EReport(QStringLiteral("Sestavu nelze uložit do %1: %2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(reason))));
    }
}
