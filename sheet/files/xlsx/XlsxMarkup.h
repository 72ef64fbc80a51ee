// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <string>

/// Pieces of .xlsx part markup written straight into a byte buffer.
namespace XlsxMarkup {

/// A number as the files store it: up to 16 significant digits, "E+nn" exponents where
/// printf's %.16G puts them, whole numbers without a point.
void appendNumber(std::string& out, double value);

/// How a text is escaped besides & < >.
enum class Controls {
    Raw,    ///< control characters go out as they are (formulas, cached results)
    Escaped ///< control characters other than tab and line feed as _xHHHH_ (cell texts)
};

/// A UTF-16 text as UTF-8 element content: & < > as entities; a lone surrogate becomes
/// U+FFFD.
void appendText(std::string& out, QStringView text, Controls controls);

/// The column letters of a 1-based column ("A", "Z", "AA", ...).
void appendColumnName(std::string& out, int col);

} // namespace XlsxMarkup
