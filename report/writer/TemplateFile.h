// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The template file of a report: "<name>.ini" in "ini/" under the program-wide alias
/// directory, where the report's layouts and its base font are kept.
class TemplateFile {
public:
    /// The directory of the template files (no trailing "/").
    static QString directory();
    /// Makes the directory with its missing parents; raises EReport when it cannot.
    static void makeDirectory();
    /// The template file of a report name (the name made safe as one file name).
    static QString path(const QString& reportName);
    /// Writes the base font ("DefaultFont", "DefaultFontSize" in whole points, the
    /// fraction dropped) into section "Zaklad" of the report's template file.
    static void writeBaseFont(const QString& reportName, const QString& font, int twentieths);
};
