// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

/// One field of a dBASE record as its descriptor gives it.
struct DbfField {
    FieldDef def;            ///< name filled in by the table (it decodes the name's bytes)
    QByteArray rawName;      ///< the name's bytes as stored
    char type = 'C';         ///< the descriptor's type letter
    int offset = 0;          ///< first byte in the record (the deletion flag is byte 0)
    int length = 0;          ///< bytes in the record
    unsigned char flags = 0; ///< Visual FoxPro field flags (system, nullable, binary, autoinc)
    int descriptorAt = 0;    ///< where the field's descriptor starts in the header
    int nullBit = -1;        ///< bit in _NullFlags telling NULL, -1 when not nullable
    int varLengthBit = -1;   ///< bit in _NullFlags telling a short V or Q value
    bool hidden = false;     ///< the system field _NullFlags: read, never shown
};

/// The variant families of the dBASE format, as they differ in binary types and memos.
enum class DbfFamily { DBase3, DBase4, DBase7, FoxPro, VisualFoxPro };

/// The header of a dBASE table: version, lengths, fields. Reading it checks every length
/// against the file, so records can then be read without further bounds checks.
struct DbfLayout {
    unsigned char version = 0;
    DbfFamily family = DbfFamily::DBase3;
    int headerLength = 0;
    int recordLength = 0;
    qint64 declaredRecords = 0; ///< the count the header states
    qint64 records = 0;         ///< the records really present in the file
    QList<DbfField> fields;     ///< every field, the hidden _NullFlags too
    int nullFlagsField = -1;    ///< index of _NullFlags in fields, -1 without
    unsigned char languageByte = 0;
    QByteArray driverName; ///< dBASE 7 language driver name
    QStringList problems;  ///< faults the table can be read despite

    /// Reads the header from the start of the file; raises Error naming the file when the
    /// header does not describe a table that can be read safely.
    static DbfLayout read(QByteArrayView file, const QString& path);
    /// Whether the first bytes look like a dBASE header (used to pick the reader).
    static bool looksLikeDbf(QByteArrayView head);
    /// "dBASE III", "dBASE IV", "dBASE 7", "FoxPro", "Visual FoxPro".
    QString formatName() const;
    bool hasMemoFields() const;
    /// Records are stored one after the other from the header on.
    qint64 recordOffset(qint64 record) const { return headerLength + record * recordLength; }
};
