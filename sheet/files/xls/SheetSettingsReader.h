// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/CellRange.h"
#include "sheet/model/PrintSettings.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class BiffText;
class Sheet;

/// Gathers the records of a sheet that are not cells (rows, columns, window, panes,
/// selection, protection, print settings) and applies them once the sheet is read.
class SheetSettingsReader {
public:
    /// Reads texts (header, footer) as `text` says the file stores them.
    explicit SheetSettingsReader(const BiffText& text) : m_text(text) {}

    /// True when the record was one of these; reads it.
    bool read(uint16_t id, const QByteArray& data);
    /// Sets what was gathered on the sheet; `bookWide` also sets the default row height
    /// and the zoom, which the workbook keeps for every sheet.
    void apply(Sheet& sheet, bool bookWide) const;

    PrintSettings& print() { return m_print; }

private:
    struct RowLayout {
        int row;
        int height;
        bool ownHeight;
        bool hidden;
    };
    struct ColumnLayout {
        int first;
        int last;
        int width;
        bool own;
        bool hidden;
    };

    void readSetup(const QByteArray& data);
    void readSelection(const QByteArray& data);
    void applyLayout(Sheet& sheet) const;

    const BiffText& m_text;
    PrintSettings m_print;
    std::vector<RowLayout> m_rows;
    std::vector<ColumnLayout> m_columns;
    int m_defaultColumnWidth = -1;
    int m_defaultRowHeight = -1;
    bool m_showGridLines = true;
    bool m_showHeadings = true;
    bool m_frozen = false;
    int m_topRow = 0;
    int m_leftCol = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_activePane = 3;
    int m_zoom = 0;
    bool m_protected = false;
    std::vector<CellRange> m_selection;
    int m_currentRow = 0;
    int m_currentCol = 0;
};
