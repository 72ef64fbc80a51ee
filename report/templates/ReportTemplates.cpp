// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/templates/ReportTemplates.h"

#include "report/core/Report.h"
#include "report/templates/TemplateValues.h"
#include "report/writer/SafeFileName.h"

#include "support/Aliases.h"
#include "support/CodePage.h"
#include "support/CzechText.h"
#include "support/Error.h"
#include "support/IniFile.h"

#include <QFile>

#include <algorithm>

namespace {

/// The longest file name most file systems take, in bytes.
constexpr qsizetype MaxFileNameBytes = 255;

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// The default of an index: the last entry whose value begins with "+".
QString defaultOf(const IniDocument::Entries& index) {
    QString found;
    for (const auto& [name, value] : index)
        if (value.startsWith(u'+'))
            found = name;
    // A missing or empty index also ends here, so the caller gets a template name in any case.
    return found.isEmpty() ? ReportTemplates::Original : found;
}

} // namespace

ReportTemplates::ReportTemplates(Report& report, FrozenPanes& panes)
    : m_report(report), m_panes(panes) {}

QString ReportTemplates::directory() {
    return AdresarAliasu(QStringLiteral("global")) + QStringLiteral("/ini");
}

QString ReportTemplates::filePath(const QString& reportName) {
    const QString suffix = QStringLiteral(".ini");
    QString base = safeFileName(reportName);
    // The limit is checked on the encoded name, because an accented letter can take more than one
    // byte. Characters come off the base only, so the suffix survives.
    while (QFile::encodeName(base + suffix).size() > MaxFileNameBytes)
        base.chop(1);
    return directory() + u'/' + base + suffix;
}

QString ReportTemplates::filePath() const {
    return filePath(m_report.state().JmenoSestavy);
}

// Section names use the report's name as it stands, not the form that filePath() makes of it.
QString ReportTemplates::indexSection() const {
    return m_report.state().JmenoSestavy;
}

QString ReportTemplates::templateSection(const QString& name) const {
    return m_report.state().JmenoSestavy + u'-' + name;
}

bool ReportTemplates::isAllowedName(const QString& name) {
    // Both sides are upper-cased, so "PŮVODNÍ" is refused too. The round trip through the code
    // page must give the same name back; a letter it cannot hold would come back changed, and the
    // template could not be found under its name.
    return VelkaPismenaCZ(name) != VelkaPismenaCZ(Original) && IniDocument::isValidName(name) &&
           cp1250::decode(cp1250::encode(name)) == name;
}

void ReportTemplates::ZapisPredlohu(const QString& name) {
    // The layout is captured before the file is opened for editing, so an Error from the capture
    // leaves the file alone.
    const TemplateValues values = TemplateValues::capture(m_report, m_panes);
    IniFile(filePath()).edit([&](IniDocument& doc) {
        // This takes the "+" off a template that was the default. VychoziPredloha in the report's
        // state is not changed here.
        doc.setValue(indexSection(), name, QStringLiteral("-"));
        for (const auto& [key, value] : values.entries())
            doc.setValue(templateSection(name), key, value);
    });
}

QStringList ReportTemplates::names() const {
    QStringList out;
    for (const auto& [name, value] : IniFile(filePath()).read().entries(indexSection()))
        out << name;
    return out;
}

QString ReportTemplates::NactiVychoziPredlohu() {
    ReportState& state = m_report.state();
    // Cleared first, so that when reading the file raises Error no earlier default stays behind in
    // the state.
    state.VychoziPredloha.clear();
    state.VychoziPredloha = defaultOf(IniFile(filePath()).read().entries(indexSection()));
    return state.VychoziPredloha;
}

void ReportTemplates::apply(const QString& name) {
    const IniDocument doc = IniFile(filePath()).read();
    // The fallbacks include the report's present page set-up, so they have to be captured before
    // values.apply() changes it. If the section does not exist, they make up the whole layout.
    const TemplateValues whenMissing = TemplateValues::whenMissing(
        TemplateValues::capture(m_report, m_panes), m_report.state().ZakladniFont);
    const TemplateValues values = TemplateValues::read(doc, templateSection(name), whenMissing);
    try {
        values.apply(m_report, m_panes);
    } catch (const Error& e) {
        // Adds the template and the file to the message; nothing set before the failure is undone.
        throw Error(QStringLiteral("Předlohu \"%1\" ze souboru %2 nelze použít: %3")
                        .arg(name, filePath(), e.message()));
    }
}

void ReportTemplates::applyWithoutViewer(const QString& name) {
    // An empty name also refreshes VychoziPredloha; a given name leaves it as it was.
    const QString chosen = name.isEmpty() ? NactiVychoziPredlohu() : name;
    if (VelkaPismenaCZ(chosen) == VelkaPismenaCZ(Original)) {
        // Applying what was just captured still changes the report: an empty header becomes a
        // space, a base font of 8.5 points becomes 8, and the widths of sheet 1 go to every sheet.
        TemplateValues::capture(m_report, m_panes).apply(m_report, m_panes);
        return;
    }
    const QStringList known = names();
    const auto found = std::find_if(known.begin(), known.end(),
                                    [&](const QString& n) { return sameName(n, chosen); });
    if (found == known.end())
        throw Error(
            QStringLiteral("Předloha \"%1\" v souboru %2 neexistuje.").arg(chosen, filePath()));
    // The index's own spelling is passed on, not the caller's, because the section name is built
    // from it.
    apply(*found);
}

QStringList ReportTemplates::remove(const QString& name) {
    if (name == Original)
        throw Error(QStringLiteral("Tuto předlohu nelze smazat"));
    // The "+" is rebuilt from this state, not from the marks in the file, so the state must be
    // current before the call. If it names no remaining entry, every entry gets "-".
    const QString defaultName = m_report.state().VychoziPredloha;
    QStringList remaining;
    IniFile(filePath()).edit([&](IniDocument& doc) {
        IniDocument::Entries index;
        for (const auto& [entry, value] : doc.entries(indexSection())) {
            if (sameName(entry, name))
                continue;
            index.append({entry, entry == defaultName ? QStringLiteral("+") : QStringLiteral("-")});
            remaining << entry;
        }
        // The index is replaced as a whole, after the loop has collected the entries to keep in
        // their old order.
        doc.eraseSection(indexSection());
        doc.eraseSection(templateSection(name));
        doc.setSection(indexSection(), index);
    });
    // When the default itself was deleted, no "+" is left and this sets VychoziPredloha to
    // "Původní".
    NactiVychoziPredlohu();
    return remaining;
}

void ReportTemplates::makeDefault(const QString& name) {
    IniFile(filePath()).edit([&](IniDocument& doc) {
        for (const auto& [entry, value] : doc.entries(indexSection()))
            if (!sameName(entry, name) && value.startsWith(u'+'))
                doc.setValue(indexSection(), entry, QStringLiteral("-"));
        doc.setValue(indexSection(), name, QStringLiteral("+"));
    });
    // Reached only when the file was written; an Error leaves the previous default in the state.
    m_report.state().VychoziPredloha = name;
}

void ReportTemplates::writeBaseFont(const QString& reportName, const QString& font,
                                    int twentieths) {
    IniFile(filePath(reportName)).edit([&](IniDocument& doc) {
        doc.setValue(QStringLiteral("Zaklad"), QStringLiteral("DefaultFont"), font);
        // Whole-number division: 170 twentieths are 8.5 points and are written as "8".
        doc.setValue(QStringLiteral("Zaklad"), QStringLiteral("DefaultFontSize"),
                     QString::number(twentieths / 20));
    });
}
