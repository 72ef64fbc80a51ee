// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/Workbook.h"

#include "sheet/model/EF1Error.h"
#include "sheet/model/FormulaEvaluator.h"
#include "sheet/model/NumberFormat.h"

#include <algorithm>

namespace {
/// Stands in the font table at index 0, which means "the default font".
SheetFont defaultFontPlaceholder() {
    SheetFont f;
    // The control character keeps the placeholder apart from ordinary fonts, so internFont does
    // not give index 0 to a font that merely looks like the default.
    f.name = QStringLiteral("\u0001default");
    return f;
}
} // namespace

Workbook::Workbook() {
    // The first entry of each table has a fixed role, so these calls must precede any other
    // interning: the placeholder has to take font index 0, which font() treats specially.
    m_styles.intern(CellStyle{});
    m_fonts.intern(defaultFontPlaceholder());
    m_formats.intern(NumberFormat::General);
    m_formats.intern(NumberFormat::Amount);
    m_sheets.push_back(std::make_unique<Sheet>(*this, m_nextSheetId++, QStringLiteral("List1")));
}

Workbook::~Workbook() = default;

Sheet& Workbook::sheet(int index) {
    return const_cast<Sheet&>(static_cast<const Workbook*>(this)->sheet(index));
}

const Sheet& Workbook::sheet(int index) const {
    if (index < 1 || index > sheetCount())
        throw EF1Error(QStringLiteral("Neplatné číslo listu: %1").arg(index));
    return *m_sheets[static_cast<size_t>(index - 1)];
}

void Workbook::setActiveSheet(int index) {
    // Called only for its check: a bad index throws before m_active changes.
    sheet(index);
    m_active = index;
    record({Changes::Sheets | Changes::View | Changes::Selection, 0, {}});
}

void Workbook::insertSheets(int position, int count) {
    // One past the last sheet is allowed and appends.
    if (position < 1 || position > sheetCount() + 1)
        throw EF1Error(QStringLiteral("Neplatné místo pro nový list: %1").arg(position));
    if (count < 1 || count > 1000)
        throw EF1Error(QStringLiteral("Neplatný počet listů: %1").arg(count));
    for (int i = 0; i < count; ++i) {
        // The search restarts at 1 for each sheet and sees those just inserted: beside List1 and
        // List3, two new sheets become List2 and List4.
        int number = 1;
        while (findSheet(QStringLiteral("List%1").arg(number)) != 0)
            ++number;
        auto sheet =
            std::make_unique<Sheet>(*this, m_nextSheetId++, QStringLiteral("List%1").arg(number));
        m_sheets.insert(m_sheets.begin() + (position - 1 + i), std::move(sheet));
    }
    // The same sheet stays active although its position shifts: with sheet 2 active, inserting 3
    // sheets at position 1 makes it 5, while inserting at position 3 leaves it 2.
    if (position <= m_active)
        m_active += count;
    // Every sheet is renumbered, since the new ones still carry their initial index of 1 and those
    // behind them have moved.
    for (int i = 0; i < sheetCount(); ++i)
        m_sheets[static_cast<size_t>(i)]->m_index = i + 1;
    bumpValueEpoch(); // references to other sheets may now resolve differently
    record({Changes::Sheets, 0, {}});
}

void Workbook::renameSheet(int index, const QString& name) {
    Sheet& target = sheet(index);
    if (name.isEmpty() || name.size() > 31)
        throw EF1Error(QStringLiteral("Název listu musí mít 1 až 31 znaků: „%1“").arg(name));
    for (const QChar c : QStringLiteral(":\\/?*[]"))
        if (name.contains(c))
            throw EF1Error(QStringLiteral("Název listu nesmí obsahovat znak „%1“").arg(c));
    const int other = findSheet(name);
    // Finding the sheet itself is no clash, so a rename that changes only the case of letters
    // passes.
    if (other != 0 && other != index)
        throw EF1Error(QStringLiteral("List s názvem „%1“ už existuje").arg(name));
    target.m_name = name;
    record({Changes::Sheets, index, {}});
}

int Workbook::indexOfSheet(std::uint32_t id) const {
    // The id is matched because positions shift when sheets are inserted; 0 means there is no such
    // sheet.
    for (const auto& s : m_sheets)
        if (s->id() == id)
            return s->index();
    return 0;
}

int Workbook::findSheet(const QString& name) const {
    for (const auto& s : m_sheets)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s->index();
    return 0;
}

std::uint16_t Workbook::internFont(const SheetFont& font) {
    const std::uint32_t index = m_fonts.intern(font);
    // Tested before the cast, as 65536 would wrap to 0 and silently mean the default font.
    if (index > 0xFFFF)
        throw EF1Error(QStringLiteral("Příliš mnoho různých písem v sešitu"));
    return static_cast<std::uint16_t>(index);
}

SheetFont Workbook::font(std::uint16_t index) const {
    // Index 0 is resolved at each call, so a new default font reaches its users without any style
    // being rewritten.
    return index == 0 ? m_defaultFont : m_fonts.at(index);
}

std::uint16_t Workbook::internNumberFormat(const QString& code) {
    const std::uint32_t index = m_formats.intern(code);
    // The same limit as for fonts: a wrapped index would name another format.
    if (index > 0xFFFF)
        throw EF1Error(QStringLiteral("Příliš mnoho různých formátů čísel v sešitu"));
    return static_cast<std::uint16_t>(index);
}

void Workbook::setDefaultFont(const SheetFont& font) {
    if (font.name.isEmpty() || font.size <= 0)
        throw EF1Error(QStringLiteral("Neplatné písmo: „%1“").arg(font.name));
    m_defaultFont = font;
    record({Changes::Layout | Changes::Formats, 0, {}});
}

void Workbook::setDefaultRowHeight(int twips) {
    if (twips < 0 || twips > 32767)
        throw EF1Error(QStringLiteral("Výška řádku mimo rozsah 0 až 32767: %1").arg(twips));
    m_defaultRowHeight = twips;
    record({Changes::Layout, 0, {}});
}

void Workbook::setShowTabs(int tabs) {
    m_showTabs = tabs;
    record({Changes::View, 0, {}});
}

void Workbook::setViewScale(int percent) {
    if (percent < 10 || percent > 400)
        throw EF1Error(QStringLiteral("Měřítko mimo rozsah 10 až 400: %1").arg(percent));
    m_viewScale = percent;
    record({Changes::View, 0, {}});
}

void Workbook::recalculate() {
    // Equal epochs mean the values have not changed since the last full calculation.
    if (m_calcEpoch == m_valueEpoch)
        return;
    FormulaEvaluator evaluator(*this);
    // Row order computes a column of running totals without deep recursion.
    for (const auto& s : m_sheets) {
        // Pointers are sorted instead of the formulas, whose places in m_formulas stay as they
        // are. They hold only while that vector does not grow.
        std::vector<FormulaCell*> order;
        for (FormulaCell& f : s->m_formulas)
            if (f.used)
                order.push_back(&f);
        std::sort(order.begin(), order.end(), [](const FormulaCell* a, const FormulaCell* b) {
            // Rows come first, then columns: row 1 column 2 is computed before row 2 column 1.
            return a->row != b->row ? a->row < b->row : a->col < b->col;
        });
        for (FormulaCell* f : order)
            evaluator.valueOf(*s, *f);
    }
    // Set only after all sheets are done, so an exception on the way leaves the epochs apart and
    // the next call calculates again.
    m_calcEpoch = m_valueEpoch;
}
