// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/BuiltInFormats.h"

#include <array>
#include <utility>

namespace {
const std::array<std::pair<int, const char*>, 24> Formats{{
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/??"},
    {14, "M/D/YY"},
    {15, "D-MMM-YY"},
    {16, "D-MMM"},
    {17, "MMM-YY"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "M/D/YY h:mm"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {49, "@"},
}};
} // namespace

// The comparison is exact, including case and blanks: "general" is not found, "General" gives 0.
std::optional<int> BuiltInFormats::indexOf(const QString& code) {
    for (const auto& [index, text] : Formats)
        if (code == QLatin1String(text))
            return index;
    return std::nullopt;
}

std::optional<QString> BuiltInFormats::code(int index) {
    for (const auto& [i, text] : Formats)
        if (i == index)
            return QString::fromLatin1(text);
    return std::nullopt;
}
