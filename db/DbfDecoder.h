// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/DbfLayout.h"
#include "db/TypedValue.h"

#include <QVariant>

#include <functional>
#include <optional>
#include <string>

class MemoFile;

/// Turns the bytes of one field of a record into a value: text decoded with the table's
/// code page, numbers, dates, NULLs from _NullFlags, memo values from the memo file.
class DbfDecoder {
public:
    /// memo may be null (no memo file): memo values then read as NULL. report receives
    /// faults found while reading (a memo pointer past the memo file).
    DbfDecoder(const DbfLayout& layout, const MemoFile* memo, CodePage page,
               std::function<void(const QString&)> report);

    void setCodePage(CodePage page) { m_page = page; }
    CodePage codePage() const { return m_page; }

    /// The value of field (an index into the layout's fields) of the record at record.
    QVariant value(const char* record, int field) const;
    /// The value as TypedValue (text into buffer), the same value as value() gives; Other
    /// for the types that take the QVariant way (memos, binary dates, blobs).
    TypedValue typedValue(const char* record, int field, std::string& buffer) const;
    /// The exact amount of a numeric field; nothing for NULL and for other types.
    std::optional<Amount> amount(const char* record, int field) const;
    /// Whether _NullFlags marks the field NULL.
    bool isNull(const char* record, const DbfField& field) const;
    /// The memo block a memo field points to; 0 for none.
    static quint64 memoBlock(QByteArrayView bytes);
    /// Text decoded with the table's code page.
    QString text(QByteArrayView bytes) const { return decodeText(m_page, bytes); }

private:
    bool flagBit(const char* record, int bit) const;
    QByteArrayView bytes(const char* record, const DbfField& field) const;
    QVariant number(QByteArrayView text, const DbfField& field) const;
    QVariant memo(QByteArrayView bytes, const DbfField& field) const;
    QVariant binary(QByteArrayView bytes, const DbfField& field) const;

    const DbfLayout& m_layout;
    const MemoFile* m_memo;
    CodePage m_page;
    std::function<void(const QString&)> m_report;
};
