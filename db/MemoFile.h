// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/MappedFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// The memo file of a dBASE table: .dbt (dBASE III and IV/7 blocks) or .fpt (FoxPro).
/// Memo fields of a record hold the number of the block where their value starts.
class MemoFile {
public:
    enum class Kind { Dbt, Fpt };

    /// Opens and maps the memo file; dbase4 tells a .dbt with a block size in its header.
    MemoFile(const QString& path, Kind kind, bool dbase4, bool writable);

    const QString& path() const { return m_file.path(); }
    int blockSize() const { return m_blockSize; }
    /// The stored bytes of the memo starting at block (block > 0); nothing when the block
    /// lies past the end of the file. A length running past the end is cut at the end.
    std::optional<QByteArray> read(quint64 block) const;
    /// Appends a memo (text or binary) at the next free block under a lock on the memo
    /// header; returns its block. Raises Error when the file cannot be written.
    quint32 append(QByteArrayView data, bool text);
    /// Maps the file again after another program appended to it.
    void refresh() { m_file.remap(); }

private:
    std::optional<QByteArray> readMapped(quint64 block) const;
    QByteArray block(QByteArrayView data, bool text) const;

    MappedFile m_file;
    Kind m_kind;
    bool m_dbase4;
    int m_blockSize = 512;
};
