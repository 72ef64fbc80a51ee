// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Aliases.h"

#include "support/CzechText.h"
#include "support/IniFile.h"
#include "support/Paths.h"

// Resolves alias names to text stored in an ini file, and cuts the customer code from the end of
// one such entry.
QString AdresarAliasu(const QString& alias) {
    QString value =
        IniFile(QStringLiteral("Aliasy.ini")).readString(QStringLiteral("Aliasy"), alias);
    if (VelkaPismenaCZ(alias) == QLatin1String("GLOBAL")) {
        if (value.isEmpty())
            value = Paths::programDir() + QLatin1Char('/');
        // Only one separator goes, so a bare "/" ends up empty.
        if (value.endsWith(QLatin1Char('/')) || value.endsWith(QLatin1Char('\\')))
            value.chop(1);
    }
    return value;
}

QString KodZakaznika() {
    return AdresarAliasu(QStringLiteral("Kovra")).right(6);
}
