// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <memory>
#include <string>

/// Shows numbers the way a number format code asks, with the locale's separators.
/// Understood: "General"; codes of the form [#,##]0[.00…][%] (grouping when a comma is
/// present, the decimals after the point, percent); an optional second section for
/// negative numbers. Anything else shows as General.
namespace NumberFormat {
inline const QString General = QStringLiteral("General");
/// The amount format: grouping and two decimals ("1 234,50" under Czech settings, the
/// group separator being a non-breaking space).
inline const QString Amount = QStringLiteral("#,##0.00");

QString format(double value, const QString& code, const QLocale& locale = QLocale());
/// The General form: up to 10 decimals as needed, no grouping, exponent for huge numbers.
QString general(double value, const QLocale& locale = QLocale());

struct Compiled;
struct Locales;
} // namespace NumberFormat

/// One format code read once with the locale's symbols, for writers of many numbers: the
/// text NumberFormat::format gives, appended to a buffer.
class NumberFormatter {
public:
    explicit NumberFormatter(const QString& code, const QLocale& locale = QLocale());
    void append(double value, std::u16string& out) const;

private:
    std::shared_ptr<const NumberFormat::Compiled> m_code;
    std::shared_ptr<const NumberFormat::Locales> m_locales;
};
