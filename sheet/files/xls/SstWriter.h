// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/xls/BiffStream.h"

#include <QHash>
#include <QString>
#include <QStringList>

/// The shared string table of a workbook being written: every distinct text once, cells
/// refer to it by index. Written as SST with CONTINUE records (a string's header never
/// splits; its characters may, and the continuation repeats the flags byte) and EXTSST.
class SstWriter {
public:
    /// The index of the text, adding it when new.
    uint32_t add(const QString& text);
    /// Writes SST, its CONTINUE records and EXTSST.
    void write(BiffStream& stream) const;

    int uniqueCount() const { return int(m_strings.size()); }

private:
    QStringList m_strings;
    QHash<QString, uint32_t> m_index;
    uint32_t m_references = 0;
};
