// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/VisibleRows.h"

#include <algorithm>

// Maps visible row numbers to record numbers and back through a sorted list of deleted records.
// The list is filled lazily by the probe, or handed in by takeScan(), and reset() discards it.
// Both searches rely on it being ascending and free of duplicates.
void VisibleRows::reset(qint64 records) {
    m_records = records;
    m_scanned = false;
    m_deleted.clear();
}

void VisibleRows::ensureScanned() const {
    if (m_scanned)
        return;
    m_deleted.clear();
    m_scan(m_records, m_deleted);
    m_scanned = true;
}

void VisibleRows::takeScan(qint64 records, std::vector<quint32>&& deleted) {
    if (m_scanned || records != m_records)
        return;
    m_deleted = std::move(deleted);
    m_scanned = true;
}

qint64 VisibleRows::rowCount() const {
    ensureScanned();
    return m_records - static_cast<qint64>(m_deleted.size());
}

qint64 VisibleRows::recordOf(qint64 row) const {
    ensureScanned();
    // deleted[j] - j records are visible before the j-th deleted one: every deleted record
    // with deleted[j] - j <= row lies before the row's record.
    qint64 low = 0;
    qint64 high = static_cast<qint64>(m_deleted.size());
    // With records 2 and 5 deleted, row 3 gives: 5 - 1 = 4 is above 3, 2 - 0 = 2 is not, so low
    // ends at 1 and the record is 4.
    while (low < high) {
        const qint64 mid = (low + high) / 2;
        if (static_cast<qint64>(m_deleted[static_cast<size_t>(mid)]) - mid <= row)
            low = mid + 1;
        else
            high = mid;
    }
    return row + low;
}

qint64 VisibleRows::rowOf(qint64 record) const {
    ensureScanned();
    const auto it =
        std::lower_bound(m_deleted.begin(), m_deleted.end(), static_cast<quint32>(record));
    if (it != m_deleted.end() && *it == record)
        return -1;
    // The iterator's offset is the number of deleted records before this one: with 2 and 5
    // deleted, record 4 is row 4 - 1 = 3.
    return record - (it - m_deleted.begin());
}

void VisibleRows::markDeleted(qint64 record) {
    ensureScanned();
    const auto it =
        std::lower_bound(m_deleted.begin(), m_deleted.end(), static_cast<quint32>(record));
    // The scan above may already have found this record, so it is inserted only when absent.
    if (it == m_deleted.end() || *it != record)
        m_deleted.insert(it, static_cast<quint32>(record));
}
