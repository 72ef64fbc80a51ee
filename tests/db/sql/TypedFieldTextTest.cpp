// SPDX-License-Identifier: GPL-3.0-or-later
// The typed way of writing field texts against the QVariant way it stands in for: for every
// value it takes, the same text as FieldText::display of the value the dataset would give.
#include "db/sql/TypedFieldText.h"
#include "db/sql/FieldText.h"
#include "db/sql/SqlValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using Kind = SqlValue::Stored::Kind;

// Runs one table of typed values through two ways of writing a field and demands the same outcome.
// A table entry is turned into a TypedValue for the direct writer and into a ResultValue, then an
// SqlValue, for the QVariant way that supplies the expected text or amount. The typed way may
// refuse a value, and a refusal is skipped rather than failed, so the text test also counts how
// many values were taken.
struct Value {
    Kind kind;
    qint64 integer = 0;
    double real = 0;
    std::string text;
};

Value null() {
    return {Kind::Null, 0, 0, {}};
}
Value integer(qint64 v) {
    return {Kind::Integer, v, 0, {}};
}
Value real(double v) {
    return {Kind::Real, 0, v, {}};
}
Value text(const char* v) {
    return {Kind::Text, 0, 0, v};
}

SqlValue::ResultValue result(const Value& v) {
    return {v.kind, v.integer, v.real, v.text};
}

// A blob has no typed form here: it leaves the switch and becomes a default TypedValue, which the
// writer may take or refuse like any other.
TypedValue typed(const Value& v) {
    switch (v.kind) {
    case Kind::Null:
        return TypedValue::null();
    case Kind::Integer:
        return TypedValue::ofInteger(v.integer);
    case Kind::Real:
        return TypedValue::ofReal(v.real);
    case Kind::Text:
        return TypedValue::ofText(v.text);
    case Kind::Blob:
        break;
    }
    return {};
}

// The table is built on the first call and lives until the program ends, so the references both
// tests hold into it stay valid.
const std::vector<std::pair<FieldType, Value>>& cases() {
    // Besides ordinary values it holds edge cases: an integer beyond 32 bits, the lowest qint64,
    // which has no positive counterpart, a 30 February, a year zero, an unpadded date, and kinds
    // that do not match the field type, such as text in an Integer field.
    static const std::vector<std::pair<FieldType, Value>> all{
        {FieldType::String, text("Novák")},
        {FieldType::String, text("ascii only")},
        {FieldType::String, text("")},
        {FieldType::String, null()},
        {FieldType::String, integer(12)},
        {FieldType::Memo, text("dva\nřádky 😀")},
        {FieldType::Integer, integer(0)},
        {FieldType::Integer, integer(-9876543210)},
        {FieldType::Integer, integer(std::numeric_limits<qint64>::min())},
        {FieldType::SmallInt, integer(32767)},
        {FieldType::AutoInc, null()},
        {FieldType::Word, real(2.5)},
        {FieldType::Integer, text("abc")},
        {FieldType::Boolean, integer(1)},
        {FieldType::Boolean, integer(0)},
        {FieldType::Boolean, integer(-7)},
        {FieldType::Boolean, real(0.5)},
        {FieldType::Date, text("2024-03-05")},
        {FieldType::Date, text("1999-12-31 23:59:58")},
        {FieldType::Date, text("0005-01-09")},
        {FieldType::Date, text("0999-11-30")},
        {FieldType::Date, text("2024-02-30")},
        {FieldType::Date, text("0000-01-01")},
        {FieldType::Date, text("2024-3-5")},
        {FieldType::Date, text("zítra")},
        {FieldType::Date, integer(20240305)},
        {FieldType::Date, null()},
        {FieldType::Time, text("08:05:03")},
        {FieldType::DateTime, text("2024-03-05 08:05:03")},
        {FieldType::Float, real(1234.5)},
        {FieldType::Currency, integer(7)},
        {FieldType::Blob, {Kind::Blob, 0, 0, "xy"}},
    };
    return all;
}

TEST(TypedFieldTextTest, WritesWhatTheQVariantWayShowsInEveryLocale) {
    const char* const locales[] = {"cs_CZ", "en_US", "de_DE", "fi_FI", "ar_EG", "C"};
    for (const char* name : locales) {
        const QLocale locale{QString::fromLatin1(name)};
        int taken = 0;
        for (const auto& [type, value] : cases()) {
            DatasetField field;
            field.type = type;
            field.decimals = 2;
            const TypedFieldText writer(field, locale);
            // The leading mark shows that append adds to the buffer instead of replacing it, and
            // that a refusal leaves nothing behind.
            std::u16string out = u"#";
            if (!writer.append(typed(value), out)) {
                EXPECT_EQ(out, u"#") << "a refused value leaves the buffer as it was";
                continue;
            }
            ++taken;
            const QString expected =
                FieldText::display(field, SqlValue::fromResult(result(value), type), locale);
            EXPECT_EQ(QString::fromStdU16String(out), u'#' + expected)
                << name << " type " << int(type) << " value " << value.text << value.integer;
        }
        // Text, whole numbers and Booleans are always typed; dates where the format has
        // only digits (Czech: four valid ones).
        EXPECT_GE(taken, std::string(name) == "cs_CZ" ? 18 : 14) << name;
    }
}

TEST(TypedFieldTextTest, AmountsAreThoseOfTheQVariantWay) {
    for (const auto& [type, value] : cases()) {
        const std::optional<Amount> amount = TypedFieldText::amount(type, typed(value));
        if (!amount)
            continue;
        const std::optional<Amount> expected =
            FieldText::amountOf(SqlValue::fromResult(result(value), type));
        // Where the QVariant way has no amount, the typed one may still give an amount, but it has
        // to be zero.
        EXPECT_EQ(amount->count(), expected.value_or(Amount()).count()) << int(type);
    }
    EXPECT_EQ(TypedFieldText::amount(FieldType::Currency, TypedValue::ofInteger(-3))->count(),
              Amount::fromInteger(-3).count());
    EXPECT_EQ(TypedFieldText::amount(FieldType::Float, TypedValue::ofReal(-0.125))->count(),
              Amount::fromDouble(-0.125).count());
    // Text is not parsed into an amount, even when it looks like a number.
    EXPECT_FALSE(TypedFieldText::amount(FieldType::Float, TypedValue::ofText("12,5")));
}

} // namespace
