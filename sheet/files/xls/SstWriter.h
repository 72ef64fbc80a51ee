// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/xls/BiffStream.h"

#include <cstdint>
#include <vector>

class StringTable;

/// The shared string table of a workbook being written: every distinct text once, cells
/// refer to it by index. Written as SST with CONTINUE records (a string's header never
/// splits; its characters may, and the continuation repeats the flags byte) and EXTSST.
/// Texts are the workbook's (equal texts share one index there), taken in the order of
/// their first use.
class SstWriter {
public:
    explicit SstWriter(const StringTable& strings) : m_book(strings) {}
    /// The SST index of the workbook's text at that index, adding it when new; every call
    /// counts as one reference.
    uint32_t add(uint32_t text);
    /// The SST index of a text added before; raises SheetFileError for one never added.
    uint32_t indexOf(uint32_t text) const;
    /// Writes SST, its CONTINUE records and EXTSST.
    void write(BiffStream& stream) const;

    int uniqueCount() const { return int(m_strings.size()); }

private:
    static constexpr uint32_t Absent = 0xFFFFFFFFu;

    const StringTable& m_book;
    std::vector<uint32_t> m_strings; ///< workbook text indices in SST order
    std::vector<uint32_t> m_index;   ///< SST index by workbook text index, Absent when none
    uint32_t m_references = 0;
};
