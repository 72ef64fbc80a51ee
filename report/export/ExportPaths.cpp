// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/export/ExportPaths.h"

#include "support/Aliases.h"
#include "support/Paths.h"

// Works out where exported files go: a fixed temporary path or the user's name, completed.
QString excelFilePath() {
    QString directory = AdresarAliasu(QStringLiteral("Temp"));
    if (directory.isEmpty())
        directory = Paths::tempDir();
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    return directory + QStringLiteral("TmpExcel.xls");
}

QString textFileName(const QString& chosen) {
    // Only the part after the last slash counts; with no slash, -1 + 1 starts at the beginning.
    const QString name = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.contains(QLatin1Char('.')))
        return chosen;
    return chosen + QStringLiteral(".txt");
}
