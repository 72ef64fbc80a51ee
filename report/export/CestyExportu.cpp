// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/export/CestyExportu.h"

#include "support/Aliasy.h"
#include "support/Paths.h"

// Builds the paths for exported files, one fixed and one from the user's choice.
QString CestaProExcel() {
    QString adresar = AdresarAliasu(QStringLiteral("Temp"));
    if (adresar.isEmpty())
        adresar = Paths::tempDir();
    if (!adresar.endsWith(QLatin1Char('/')))
        adresar += QLatin1Char('/');
    return adresar + QStringLiteral("TmpExcel.xls");
}

QString JmenoTextovehoSouboru(const QString& zvoleno) {
    // Without a slash lastIndexOf gives -1, so the whole string is taken; "/a.b/report" becomes
    // "/a.b/report.txt".
    const QString jmeno = zvoleno.mid(zvoleno.lastIndexOf(QLatin1Char('/')) + 1);
    if (jmeno.contains(QLatin1Char('.')))
        return zvoleno;
    return zvoleno + QStringLiteral(".txt");
}
