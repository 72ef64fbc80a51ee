// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CsvValue.h"
#include "cli/CsvWriter.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Only the type and the decimals vary between the cases; the name and both sizes are the same
// throughout.
DatasetField fieldOf(FieldType type, int decimals = 0) {
    return DatasetField{QStringLiteral("X"), type, 10, 10, decimals};
}

// Each typed value beside the QVariant the dataset gives for it: written alike, or left to
// the QVariant way (nothing appended).
TEST(CsvValueTest, TypedValuesAreWrittenAsTheirVariantsAre) {
    // When typedWay is false, append must refuse the value, and variant is then not looked at.
    struct Case {
        DatasetField field;
        TypedValue typed;
        QVariant variant;
        bool typedWay;
    };
    const auto text = [](const char* t) { return TypedValue::ofText(t); };
    const DatasetField money = fieldOf(FieldType::Currency);
    const DatasetField amount2 = fieldOf(FieldType::Float, 2);
    const DatasetField real = fieldOf(FieldType::Float);
    const DatasetField whole = fieldOf(FieldType::Integer);
    const DatasetField date = fieldOf(FieldType::Date);
    const DatasetField name = fieldOf(FieldType::String);
    // The field's type steers the writing: integer 7 in a field with two decimals must match the
    // double 7.0. In a Boolean field 0.5 counts as false. A Date field drops a time after the
    // date, and writes an integer as a plain number. Left to the QVariant way are days that do not
    // exist (29 February 2023, year 0), 24:00:00, DateTime texts, invalid UTF-8, a leading byte
    // order mark and a default TypedValue, which is not the same as null(). The mark's literal is
    // split because "a" would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {name, TypedValue::null(), QVariant(), true},
        {money, TypedValue::ofReal(-1234.56789),
         QVariant::fromValue(Amount::fromDouble(-1234.56789)), true},
        {money, TypedValue::ofReal(-0.5), QVariant::fromValue(Amount::fromDouble(-0.5)), true},
        {money, TypedValue::ofInteger(20), QVariant::fromValue(Amount::fromInteger(20)), true},
        {money, TypedValue::ofReal(1e300), QVariant(), false}, // the amount's own error
        {amount2, TypedValue::ofReal(90039.03), 90039.03, true},
        {amount2, TypedValue::ofReal(-0.001), -0.001, true},
        {amount2, TypedValue::ofInteger(7), 7.0, true},
        {amount2, TypedValue::ofReal(0.125), 0.125, false}, // an exact half
        {real, TypedValue::ofReal(50002039467.89), 50002039467.89, true},
        {real, TypedValue::ofReal(1.0 / 3), 1.0 / 3, true},
        {real, TypedValue::ofReal(-0.0), -0.0, true},
        {real, TypedValue::ofReal(1e20), 1e20, true},
        {whole, TypedValue::ofInteger(-9223372036854775807LL),
         QVariant::fromValue<qint64>(-9223372036854775807LL), true},
        {whole, TypedValue::ofReal(2.5), 2.5, true},
        {fieldOf(FieldType::Boolean), TypedValue::ofInteger(0), false, true},
        {fieldOf(FieldType::Boolean), TypedValue::ofReal(0.5), false, true},
        {fieldOf(FieldType::Boolean), TypedValue::ofInteger(-3), true, true},
        {date, text("2024-02-29"), QDate(2024, 2, 29), true},
        {date, text("2003-02-11 08:00:00"), QDate(2003, 2, 11), true},
        {date, text("2023-02-29"), QStringLiteral("2023-02-29"), false},
        {date, text("0000-01-01"), QStringLiteral("0000-01-01"), false},
        {date, TypedValue::ofInteger(20030211), QVariant::fromValue<qint64>(20030211), true},
        {fieldOf(FieldType::Time), text("23:59:59"), QTime(23, 59, 59), true},
        {fieldOf(FieldType::Time), text("24:00:00"), QStringLiteral("24:00:00"), false},
        {fieldOf(FieldType::DateTime), text("2003-02-11 08:00:00"), QVariant(), false},
        {name, text("Černý, \"malý\"\r\n"), QStringLiteral("Černý, \"malý\"\r\n"), true},
        {name, text("řádek 70"), QStringLiteral("řádek 70"), true},
        {name, text("a\xff"), QVariant(), false},
        {name,
         text("\xEF\xBB\xBF"
              "a"),
         QVariant(), false},
        {name, TypedValue{}, QVariant(), false},
    };
    for (const Case& c : cases) {
        // The text already there shows that append adds at the end and, when it refuses, leaves
        // the string as it was.
        std::string out = "x";
        const bool typed = CsvValue::append(c.field, c.typed, out);
        // The index of the case in the table; it works because c is a reference into the array,
        // not a copy.
        const std::string label = std::to_string(&c - cases);
        EXPECT_EQ(typed, c.typedWay) << label;
        std::string expected = "x";
        // Goes by what append returned, so a wrong typedWay fails only the check above, and the
        // text is still compared.
        if (typed)
            expected += CsvWriter::field(c.field, c.variant).toStdString();
        EXPECT_EQ(out, expected) << label;
    }
}

// Reals of every size and kind, money-like ones and exact halves among them: what the
// typed way writes is what Qt writes.
TEST(CsvValueTest, RealsPrintAsQtPrintsThem) {
    // A fixed seed gives the same values in each run, so a failure can be repeated.
    std::mt19937_64 random(16);
    int typedWay = 0;
    for (int i = 0; i < 300000; ++i) {
        double value;
        const quint64 bits = random();
        // Any 64 bits make a double, so this also yields infinities, NaNs and subnormal numbers.
        std::memcpy(&value, &bits, sizeof value);
        // Whole hundredths from -10,000,000.00 to 10,000,000.00; the next branch gives eighths up
        // to 1,250,000 either way, such as 0.125, an exact half at two decimals. The cast to a
        // signed type comes before the subtraction, which would otherwise wrap around below zero.
        if (i % 3 == 1)
            value = static_cast<double>(static_cast<qint64>(bits % 2000000001) - 1000000000) / 100;
        else if (i % 3 == 2)
            value = static_cast<double>(static_cast<qint64>(bits % 20000001) - 10000000) / 8;
        for (int decimals = 0; decimals <= 4; ++decimals) {
            std::string out;
            // Zero decimals stand for the general form with up to 15 significant digits. A refused
            // value is skipped, as Qt itself would write it.
            if (decimals > 0 ? CsvValue::appendFixed(value, decimals, out)
                             : CsvValue::appendGeneral(value, out)) {
                ++typedWay;
                // ASSERT ends the test at the first difference instead of reporting up to
                // 1,500,000 of them.
                ASSERT_EQ(out, QString::number(value, decimals > 0 ? 'f' : 'g',
                                               decimals > 0 ? decimals : 15)
                                   .toStdString())
                    << decimals;
            }
        }
    }
    // Of 300,000 values tried in 5 forms each, over two thirds must take the typed way; without
    // this, functions that refused everything would pass.
    EXPECT_GT(typedWay, 1000000);
}

} // namespace
