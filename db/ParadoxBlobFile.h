// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/MappedFile.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

/// The .mb file of a Paradox table: memo and blob values outside the record. A record's
/// memo or blob field ends with ten bytes (offset, length, modification number) that point
/// into this file; a value short enough lives in the field's leader alone. Read here with
/// every offset checked against the file, rather than by pxlib.
class ParadoxBlobFile {
public:
    /// Opens and maps the blob file; raises Error naming it when it cannot.
    explicit ParadoxBlobFile(const QString& path) : m_file(path, false) {}

    const QString& path() const { return m_file.path(); }
    /// The value of a memo or blob field from its bytes in the record; NULL (nothing) for an
    /// empty field; raises Error when the pointer leads outside the file or to a wrong block.
    std::optional<QByteArray> read(QByteArrayView field) const;
    /// Raises an error naming the file when it was cut short while it was read.
    void checkNotShrunk() const { m_file.checkNotShrunk(); }

private:
    std::optional<QByteArray> readMapped(QByteArrayView field) const;

    MappedFile m_file;
};
