// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/TemplateFile.h"

#include "report/writer/EReport.h"
#include "report/writer/SafeFileName.h"

#include "support/Aliases.h"
#include "support/IniFile.h"

#include <QDir>

// Composes the path of a report's template file and stores the base font in it. The path and the
// directory's creation both start from directory(). writeBaseFont does not call makeDirectory, so
// a caller that needs the directory made has to do that itself.
QString TemplateFile::directory() {
    return AdresarAliasu(QStringLiteral("global")) + QStringLiteral("/ini");
}

void TemplateFile::makeDirectory() {
    // An existing directory counts as success for mkpath.
    if (!QDir().mkpath(directory()))
        throw EReport(QStringLiteral("Nelze vytvořit adresář %1").arg(directory()));
}

QString TemplateFile::path(const QString& reportName) {
    return directory() + u'/' + safeFileName(reportName) + QStringLiteral(".ini");
}

void TemplateFile::writeBaseFont(const QString& reportName, const QString& font, int twentieths) {
    IniFile ini(path(reportName));
    ini.writeString(QStringLiteral("Zaklad"), QStringLiteral("DefaultFont"), font);
    // The division drops the remainder: 210 twentieths give 10.
    ini.writeInteger(QStringLiteral("Zaklad"), QStringLiteral("DefaultFontSize"), twentieths / 20);
}
