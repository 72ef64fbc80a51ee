// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

/// The numbering of the rows a table shows: the records not marked deleted. Only the
/// deleted records are remembered, so the map takes memory for them alone; a row is found
/// by a binary search among them. The deletion marks are scanned on first use.
class VisibleRows {
public:
    /// Fills deleted (ascending) with the deleted ones among the first records.
    using Probe = std::function<void(qint64 records, std::vector<quint32>& deleted)>;

    explicit VisibleRows(Probe scan) : m_scan(std::move(scan)) {}

    /// Forgets the scan: the next question scans records anew.
    void reset(qint64 records);
    qint64 rowCount() const;
    /// Whether the deletion marks are known (the scan is done).
    bool isScanned() const { return m_scanned; }
    /// The record shown as row (0 ≤ row < rowCount()).
    qint64 recordOf(qint64 row) const;
    /// The row of a record, -1 when the record is deleted.
    qint64 rowOf(qint64 record) const;
    /// The records numbered (deleted ones included).
    qint64 records() const { return m_records; }
    /// The deleted records, ascending (only once scanned).
    const std::vector<quint32>& deleted() const { return m_deleted; }
    /// Takes the deleted ones among `records` records, found by a pass over them, as the
    /// scan's result; ignored when the scan is done or the records differ (the file was read
    /// anew meanwhile).
    void takeScan(qint64 records, std::vector<quint32>&& deleted);
    /// Notes that record was marked deleted.
    void markDeleted(qint64 record);
    /// Notes a record appended at the end (not deleted).
    void appended() { ++m_records; }

private:
    void ensureScanned() const;

    Probe m_scan;
    qint64 m_records = 0;
    mutable bool m_scanned = false;
    mutable std::vector<quint32> m_deleted;
};
