// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/search/CellMatcher.h"

#include "sheet/model/NumberFormat.h"
#include "sheet/model/Sheet.h"
#include "sheet/model/Workbook.h"
#include "support/Amount.h"
#include "support/CodePage.h"
#include "support/CzechText.h"

#include <QLocale>

#include <cmath>

namespace {

/// Whether every character of the needle may appear in a number as a sheet writes it in
/// its General form (digits, signs, the separator, the exponent, "#NUM!").
bool mayOccurInNumberText(const QString& needle, const QLocale& locale) {
    if (locale.zeroDigit() != u'0')
        return true; // other digits: do not guess, test every number
    const QString allowed = QStringLiteral("0123456789+-eE#NUM!") + locale.decimalPoint() +
                            locale.negativeSign() + locale.positiveSign() + locale.exponential();
    for (const QChar c : needle)
        if (!allowed.contains(c))
            return false;
    return true;
}

} // namespace

CellMatcher::CellMatcher(const SearchCondition& condition)
    : m_numbers(condition.VolbaHledani == SearchCondition::Numbers),
      m_from(condition.HledatOd.count()), m_to(condition.HledatDo.count()),
      m_caseBlind(condition.NerozlisovatVelikost) {
    m_needle = prepared(condition.HledanyText);
    m_numberTextsCanMatch = !m_needle.isEmpty() && mayOccurInNumberText(m_needle, m_locale);
}

QString CellMatcher::prepared(const QString& text) const {
    // The comparison is made on CP1250 text: a character the code page lacks becomes "?".
    const QString single = cp1250::decode(cp1250::encode(text));
    return m_caseBlind ? VelkaPismenaCZ(single) : single;
}

bool CellMatcher::matchesNumber(double value) const {
    if (!std::isfinite(value) || std::fabs(value) >= 9e14)
        return false; // beyond every amount: no bound can hold it
    const std::int64_t amount = ZaokrouhliNaHalere(Amount::fromDouble(value)).count();
    return m_from <= amount && amount <= m_to;
}

bool CellMatcher::matchesText(const QString& text) const {
    return !m_needle.isEmpty() && prepared(text).contains(m_needle);
}

bool CellMatcher::matchesStoredText(const Sheet& sheet, std::uint32_t index) {
    if (index >= m_stringHits.size())
        m_stringHits.resize(std::max<size_t>(index + 1, sheet.book().strings().size()), 0);
    std::uint8_t& hit = m_stringHits[index];
    if (hit == 0)
        hit = matchesText(sheet.book().string(index)) ? 2 : 1;
    return hit == 2;
}

bool CellMatcher::matches(const Sheet& sheet, int row, const Cell& cell) {
    switch (cell.kind) {
    case Cell::Kind::Empty:
        return false;
    case Cell::Kind::Number:
        if (m_numbers)
            return matchesNumber(cell.number);
        if (!m_numberTextsCanMatch)
            return false;
        {
            // The number's plain text, as the sheet gives it; it holds no letter outside
            // ASCII, so no code-page round trip is needed.
            const QString shown = NumberFormat::general(cell.number, m_locale);
            return (m_caseBlind ? VelkaPismenaCZ(shown) : shown).contains(m_needle);
        }
    case Cell::Kind::Text:
        return !m_numbers && !m_needle.isEmpty() && matchesStoredText(sheet, cell.text);
    case Cell::Kind::Formula:
    case Cell::Kind::Bool:
    case Cell::Kind::Error:
        break;
    }
    if (m_numbers) {
        const CellValue value = sheet.value(row, cell.col);
        return value.kind == CellValue::Kind::Number && matchesNumber(value.number);
    }
    return matchesText(sheet.text(row, cell.col));
}
