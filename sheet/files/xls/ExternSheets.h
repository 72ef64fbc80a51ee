// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>

class BiffStream;

/// The EXTERNSHEET table of a workbook being written: formulas and defined names that
/// refer to a sheet of the workbook do so through an entry of this table.
class ExternSheets {
public:
    /// The entry of a zero-based sheet, added when new (only then is the table changed, so
    /// that sheets written side by side after every entry is known can share it).
    uint16_t index(int sheet);
    bool isEmpty() const { return m_entries.empty(); }
    /// Writes the internal SUPBOOK and EXTERNSHEET (nothing when no entry is used).
    void write(BiffStream& stream, int sheetCount) const;

private:
    std::map<int, uint16_t> m_entries; ///< sheet -> entry
};
