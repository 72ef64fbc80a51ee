// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/SouborPredloh.h"

#include "report/writer/ESestava.h"
#include "report/writer/JmenoSouboru.h"

#include "support/Aliasy.h"
#include "support/IniFile.h"

#include <QDir>

// Locates the .ini file of a report under the "global" alias directory and writes the base font
// into it. Cesta builds on Adresar and only composes text. ZapisZakladniFont does not call
// VytvorAdresar, so making the directory is a separate step for the caller.
QString SouborPredloh::Adresar() {
    return AdresarAliasu(QStringLiteral("global")) + QStringLiteral("/ini");
}

void SouborPredloh::VytvorAdresar() {
    // mkpath also succeeds when the directory is already there, so repeated calls do no harm.
    if (!QDir().mkpath(Adresar()))
        throw ESestava(QStringLiteral("Nelze vytvořit adresář %1").arg(Adresar()));
}

QString SouborPredloh::Cesta(const QString& jmenoSestavy) {
    return Adresar() + u'/' + JmenoSouboru(jmenoSestavy) + QStringLiteral(".ini");
}

void SouborPredloh::ZapisZakladniFont(const QString& jmenoSestavy, const QString& font,
                                      int dvacetinyBodu) {
    IniFile ini(Cesta(jmenoSestavy));
    ini.writeString(QStringLiteral("Zaklad"), QStringLiteral("DefaultFont"), font);
    // Integer division: 210 twentieths are stored as 10 points.
    ini.writeInteger(QStringLiteral("Zaklad"), QStringLiteral("DefaultFontSize"),
                     dvacetinyBodu / 20);
}
