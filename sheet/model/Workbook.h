// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/CellStyle.h"
#include "sheet/model/ChangeTracker.h"
#include "sheet/model/InternTable.h"
#include "sheet/model/Sheet.h"
#include "sheet/model/SheetFont.h"
#include "sheet/model/StringTable.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

/// A workbook: its sheets, the tables its cells share (strings, styles, fonts, number
/// formats), the default font and row height, the book-wide view options, formula
/// recalculation and the change tracker the views listen to. Sheets count from 1.
class Workbook {
public:
    /// Default row height in twips (12.75 points).
    static constexpr int DefaultRowHeight = 255;

    /// A book with one empty sheet "List1".
    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // --- sheets ------------------------------------------------------------------------
    int sheetCount() const { return static_cast<int>(m_sheets.size()); }
    /// A sheet by its 1-based index; a bad index raises EF1Error.
    Sheet& sheet(int index);
    const Sheet& sheet(int index) const;
    int activeSheetIndex() const { return m_active; }
    void setActiveSheet(int index);
    Sheet& activeSheet() { return sheet(m_active); }
    const Sheet& activeSheet() const { return sheet(m_active); }
    /// Inserts count empty sheets before position (1..sheetCount()+1), named "List" and
    /// the lowest number not taken. The active sheet stays the same sheet.
    void insertSheets(int position, int count);
    /// Renames a sheet. A name that is empty, longer than 31 characters, holds one of
    /// : \ / ? * [ ] or is taken by another sheet (case-blind) raises EF1Error.
    void renameSheet(int index, const QString& name);
    /// The index of the sheet with that id, 0 when it is gone.
    int indexOfSheet(std::uint32_t id) const;
    /// The index of the sheet of that name (case-blind), 0 when none.
    int findSheet(const QString& name) const;

    // --- shared tables -----------------------------------------------------------------
    std::uint32_t internString(QStringView text) { return m_strings.intern(text); }
    /// internString of several texts at once (StringTable::intern).
    void internStrings(std::span<const QStringView> texts, std::span<std::uint32_t> indices) {
        m_strings.intern(texts, indices);
    }
    QString string(std::uint32_t index) const { return m_strings.at(index); }
    const StringTable& strings() const { return m_strings; }

    /// Style 0 is the default style of every cell.
    std::uint32_t internStyle(const CellStyle& style) { return m_styles.intern(style); }
    const CellStyle& style(std::uint32_t index) const { return m_styles.at(index); }
    const InternTable<CellStyle>& styles() const { return m_styles; }

    /// Font 0 is the book's default font, whatever it is at the time; others are interned.
    std::uint16_t internFont(const SheetFont& font);
    SheetFont font(std::uint16_t index) const;
    /// Index 0 holds a placeholder; use font(0) for the default font.
    const InternTable<SheetFont>& fonts() const { return m_fonts; }

    /// Formats 0 "General" and 1 the amount format are always there.
    std::uint16_t internNumberFormat(const QString& code);
    const QString& numberFormat(std::uint16_t index) const { return m_formats.at(index); }
    const InternTable<QString>& numberFormats() const { return m_formats; }

    const SheetFont& defaultFont() const { return m_defaultFont; }
    void setDefaultFont(const SheetFont& font);
    /// Height of every row without a height of its own, twips.
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int twips);

    // --- book-wide view ----------------------------------------------------------------
    /// Sheet tabs: 0 hidden, 1 shown at the bottom.
    int showTabs() const { return m_showTabs; }
    void setShowTabs(int tabs);
    /// Zoom of the screen in percent, 10..400.
    int viewScale() const { return m_viewScale; }
    void setViewScale(int percent);

    // --- formulas ----------------------------------------------------------------------
    /// Brings every formula value up to date (done by the value readers when needed).
    void recalculate();
    /// The edit count; it grows with every change of a value.
    std::uint64_t valueEpoch() const { return m_valueEpoch; }
    void bumpValueEpoch() { ++m_valueEpoch; }

    // --- changes -----------------------------------------------------------------------
    ChangeTracker& tracker() { return m_tracker; }
    void record(const Changes& change) { m_tracker.record(change); }

private:
    std::uint32_t m_nextSheetId = 1;
    std::vector<std::unique_ptr<Sheet>> m_sheets;
    int m_active = 1;
    StringTable m_strings;
    InternTable<CellStyle> m_styles;
    InternTable<SheetFont> m_fonts;
    InternTable<QString> m_formats;
    SheetFont m_defaultFont;
    int m_defaultRowHeight = DefaultRowHeight;
    int m_showTabs = 0;
    int m_viewScale = 100;
    std::uint64_t m_valueEpoch = 1;
    std::uint64_t m_calcEpoch = 0;
    ChangeTracker m_tracker;
};
