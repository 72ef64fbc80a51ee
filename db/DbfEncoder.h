// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/DbfLayout.h"

#include <QVariant>

#include <functional>

class TableChanges;
struct ChangedValue;

/// Writes values into the bytes of a record as dBASE programs do: text in the table's code
/// page padded with blanks, numbers right-aligned with the field's decimals, dates as
/// YYYYMMDD, binary types in their byte order, NULL in _NullFlags where the field allows.
class DbfEncoder {
public:
    /// storeMemo appends a memo (bytes, is text) and returns its block.
    DbfEncoder(const DbfLayout& layout, CodePage page,
               std::function<quint32(QByteArrayView, bool)> storeMemo);

    /// Writes value into field (an index into the layout's fields) of record. Raises Error
    /// naming the field when the value does not fit or is not of the field's kind; the
    /// record may then hold part of the value, so callers encode into a copy.
    void encode(char* record, int field, const QVariant& value) const;
    /// The same for a statement's changed value: integers and plain text straight into the
    /// record's bytes, other values by way of their QVariant.
    void encode(char* record, int field, const TableChanges& changes,
                const ChangedValue& value) const;

private:
    void setFlag(char* record, int bit, bool on) const;
    /// Writes a value that needs no conversion to the field's bytes; false when it does.
    bool encodeTyped(char* out, const DbfField& field, const TableChanges& changes,
                     const ChangedValue& value) const;
    void encodeText(char* out, const DbfField& field, const QVariant& value) const;
    void encodeNumber(char* out, const DbfField& field, const QVariant& value) const;
    void encodeBinary(char* out, const DbfField& field, const QVariant& value) const;
    void encodeMemo(char* out, const DbfField& field, const QVariant& value) const;
    [[noreturn]] void doesNotFit(const DbfField& field, const QString& text) const;
    [[noreturn]] void wrongKind(const DbfField& field, const QVariant& value) const;

    const DbfLayout& m_layout;
    CodePage m_page;
    std::function<quint32(QByteArrayView, bool)> m_storeMemo;
};
