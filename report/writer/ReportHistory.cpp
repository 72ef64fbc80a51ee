// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/ReportHistory.h"

#include "report/writer/EReport.h"
#include "report/writer/SafeFileName.h"

#include "sheet/F1FileType.h"
#include "sheet/TF1Book.h"
#include "support/Aliases.h"
#include "support/CzechText.h"

#include <QDir>

QString ReportHistory::fileName(const QString& reportName, const QString& number,
                                const QDateTime& when) {
    const QString name = reportName + u',' + number + u',' +
                         when.toString(QStringLiteral("dd.MM.yyyy,hh.mm")) + QStringLiteral(".xls");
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
    const QString path = dir + fileName(name, number, when);
    book.SaveFile(path, F1FileExcel97);
    return path;
}
