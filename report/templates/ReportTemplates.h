// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class FrozenPanes;
class IniDocument;
class Report;

/// The templates of one report: named layouts kept in the report's template file,
/// "<report name>.ini" in "ini/" under the program-wide directory. The file's index
/// section, named after the report, lists the templates in the order they were first saved,
/// the default marked "+" and every other "-"; each template has a section of its own, the
/// report's name, "-" and the template's name. Every change reads the file afresh and writes
/// it whole once, under a lock, so viewers of the same report writing in turn keep each
/// other's changes. Failures to read or write the file raise Error.
class ReportTemplates {
public:
    /// The template of the report as built, written afresh whenever the report is shown.
    static inline const QString Original = QStringLiteral("Původní");

    /// The templates of report's name (state().JmenoSestavy, not empty); the frozen panes
    /// are read and set through panes.
    ReportTemplates(Report& report, FrozenPanes& panes);

    /// The directory of the template files (no trailing "/").
    static QString directory();
    /// The template file of a report name; a name that cannot stand as a file name is made
    /// safe and never leads out of the directory.
    static QString filePath(const QString& reportName);
    QString filePath() const;

    /// True when a template may be saved under the name: not "Původní" in any letter case,
    /// not empty, and one the file can hold (no "=", "[", "]" or line break, no leading
    /// ";", no leading or trailing blank, only letters the file's code page has).
    static bool isAllowedName(const QString& name);

    /// Saves the report's current layout as template name: a new name is added at the end
    /// of the index with "-", an existing one keeps its place and becomes "-".
    void ZapisPredlohu(const QString& name);
    /// The template names in file order.
    QStringList names() const;
    /// Sets VychoziPredloha to the default template (the last entry whose value begins
    /// with "+", "Původní" when none does) and returns it.
    QString NactiVychoziPredlohu();
    /// Sets the report's layout from template name; a missing template or key takes the
    /// defaults. A broken width entry raises Error after what came before it is set.
    void apply(const QString& name);
    /// Applies a template to a report that no viewer shows: an empty name means the
    /// default; "Původní" (in any letter case) is the report as built, whose layout is
    /// applied as the viewer would after saving it, without writing the file. A name the
    /// index does not hold raises Error.
    void applyWithoutViewer(const QString& name);
    /// Deletes template name and rewrites the index, "+" on VychoziPredloha only, then
    /// finds the default again. Returns the remaining names. "Původní" cannot be deleted.
    QStringList remove(const QString& name);
    /// Makes name the default template: "+" for it, "-" for every other.
    void makeDefault(const QString& name);

    /// Writes the base font ("DefaultFont", and "DefaultFontSize" in whole points with the
    /// fraction dropped) into section "Zaklad" of a report's template file.
    static void writeBaseFont(const QString& reportName, const QString& font, int twentieths);

private:
    QString indexSection() const;
    QString templateSection(const QString& name) const;

    Report& m_report;
    FrozenPanes& m_panes;
};
