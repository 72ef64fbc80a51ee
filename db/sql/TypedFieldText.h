// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/Dataset.h"

#include <QLocale>

#include <optional>
#include <string>
#include <vector>

/// The text FieldText::display gives for a field, written from typed values (text, whole
/// numbers, Booleans, dates) with the locale's date format read once, for readers of every
/// value. A value it does not take (another kind than its field, times, floats, amounts,
/// a date format with month names) is left to FieldText::display.
class TypedFieldText {
public:
    explicit TypedFieldText(const DatasetField& field, const QLocale& locale = QLocale());

    /// Appends the value's text to out; false (out unchanged) when the value must take
    /// the QVariant way.
    bool append(const TypedValue& value, std::u16string& out) const;

    /// The amount FieldText::amountOf gives for a value of a numeric field (0 for NULL, as
    /// the record cursor reads it); nothing when the value must take the QVariant way.
    static std::optional<Amount> amount(FieldType type, const TypedValue& value);

private:
    /// A piece of the date format: a field of the date or literal text.
    struct DatePiece {
        enum class Kind { Literal, Day, Day2, Month, Month2, Year2, Year4 };
        Kind kind;
        std::u16string literal;
    };

    bool appendDate(std::string_view iso, std::u16string& out) const;

    FieldType m_type;
    bool m_datesTyped = false;
    std::vector<DatePiece> m_date;
};
