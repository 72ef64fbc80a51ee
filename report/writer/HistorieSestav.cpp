// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/HistorieSestav.h"

#include "report/writer/ESestava.h"
#include "report/writer/JmenoSouboru.h"

#include "sheet/F1FileType.h"
#include "sheet/TF1Book.h"
#include "support/Aliasy.h"
#include "support/CzechText.h"

#include <QDir>

// Keeps reports as Excel 97 files: Uloz gets the directory from Adresar, creates it, adds the name
// built by JmenoSouboru, saves the book and returns the path used. The time in the name goes down
// to the minute, so the same report saved twice within one minute gets the same path.
QString HistorieSestav::JmenoSouboru(const QString& jmeno, const QString& cislo,
                                     const QDateTime& kdy) {
    const QString name = jmeno + u',' + cislo + u',' +
                         kdy.toString(QStringLiteral("dd.MM.yyyy,hh.mm")) + QStringLiteral(".xls");
    return ::JmenoSouboru(OdstranMezery(name));
}

QString HistorieSestav::Adresar(const QString& alias) {
    const QString base = AdresarAliasu(alias);
    if (base.isEmpty())
        throw ESestava(
            QStringLiteral("Alias %1 neurčuje adresář historie sestav (Aliasy.ini).").arg(alias));
    // The result ends with a slash because Uloz appends the file name to it directly.
    return PridejLomitko(base) + QStringLiteral("sestavy/");
}

QString HistorieSestav::Uloz(TF1Book& book, const QString& alias, const QString& jmeno,
                             const QString& cislo, const QDateTime& kdy) {
    const QString directory = Adresar(alias);
    // mkpath also creates missing parents and succeeds when the directory is already there, so
    // only a real failure throws.
    if (!QDir().mkpath(directory))
        throw ESestava(QStringLiteral("Nelze vytvořit adresář %1").arg(directory));
    const QString path = directory + JmenoSouboru(jmeno, cislo, kdy);
    book.SaveFile(path, F1FileExcel97);
    return path;
}
