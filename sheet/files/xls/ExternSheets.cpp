// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/ExternSheets.h"

#include "sheet/files/xls/BiffIds.h"
#include "sheet/files/xls/BiffStream.h"
#include "sheet/files/xls/ByteWriter.h"

#include <vector>

// Numbers sheets in the order they are first asked for, and write() later stores them in that
// order, since formulas already hold those numbers.
uint16_t ExternSheets::index(int sheet) {
    if (const auto found = m_entries.find(sheet); found != m_entries.end())
        return found->second;
    return m_entries.emplace(sheet, uint16_t(m_entries.size())).first->second;
}

void ExternSheets::write(BiffStream& stream, int sheetCount) const {
    if (m_entries.empty())
        return;
    ByteWriter supbook; // the workbook itself
    supbook.u16(uint16_t(sheetCount));
    supbook.u16(0x0401);
    stream.record(biff::SupBook, supbook.data());

    // The map is sorted by sheet, so it is inverted first: sheets 3 and 1, requested in that
    // order, become {3, 1}.
    std::vector<int> byEntry(m_entries.size());
    for (const auto& [sheet, entry] : m_entries)
        byEntry[entry] = sheet;
    ByteWriter w;
    w.u16(uint16_t(byEntry.size()));
    for (int sheet : byEntry) {
        w.u16(0); // SUPBOOK 0
        // First and last sheet of the range, here the same one.
        w.u16(uint16_t(sheet));
        w.u16(uint16_t(sheet));
    }
    stream.record(biff::ExternSheet, w.data());
}
