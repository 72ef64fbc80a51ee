// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/KvRealLogic.h"
#include "components/ConversionError.h"

#include <gtest/gtest.h>

namespace {

// The separator is handed to each call that needs one, and another test passes a full stop
// instead.
const QChar kComma(u',');

TEST(KvRealLogic, KeyFilter) {
    struct Case {
        char16_t typed;
        const char* text;
        int decimalPlaces;
        // Empty when the key is refused. Otherwise the character to enter, which can differ from
        // the one typed: a full stop after "5" gives a comma.
        std::optional<char16_t> expected;
    };
    const Case cases[] = {
        {u'7', "", 2, u'7'},    {u'.', "5", 2, u','}, // a full stop enters the separator
        {u',', "5", 2, u','},                         // so does a comma
        {u'.', "5,2", 2, {}},                         // a second separator is refused
        {u',', "5", 0, {}},                           // no separator without decimal places
        {u'-', "", 0, u'-'},    {u'-', "5", 0, u'-'}, // a first minus at any place
        {u'-', "-5", 0, {}},                          // never a second one, even over a selection
        {u'a', "", 2, {}},      {u' ', "", 2, {}},    {u'+', "", 2, {}},
        {u'e', "", 2, {}},      {u'\r', "", 2, {}}, // Enter
        {u'\x1b', "", 2, {}},                       // Esc
        {u'\x03', "", 2, {}},                       // Ctrl+C
        {u'\x16', "", 2, {}},                       // Ctrl+V
        {u'\b', "5", 2, u'\b'},                     // backspace
        {u'٣', "", 2, {}},                          // only the ASCII digits
    };
    for (const Case& c : cases) {
        // The filter sees only the text, not the cursor or the selection. That is why a minus is
        // let through after "5" and a second one is refused even if it would replace the first.
        const auto result = KvRealLogic::filterChar(QChar(c.typed), QString::fromUtf8(c.text),
                                                    c.decimalPlaces, kComma);
        if (c.expected) {
            EXPECT_EQ(result, QChar(*c.expected)) << int(c.typed) << " in " << c.text;
        } else {
            EXPECT_FALSE(result) << int(c.typed) << " in " << c.text;
        }
    }
}

// Either key enters whatever separator is in force: a comma typed after "1" comes out as a full
// stop, and after "1.5" it is refused as a second separator.
TEST(KvRealLogic, KeyFilterWithFullStopSeparator) {
    EXPECT_EQ(KvRealLogic::filterChar(u',', "1", 2, QChar(u'.')), QChar(u'.'));
    EXPECT_FALSE(KvRealLogic::filterChar(u',', "1.5", 2, QChar(u'.')));
}

TEST(KvRealLogic, Normalising) {
    struct Case {
        int decimalPlaces;
        // Whether missing places are filled with zeros. Surplus places are cut either way: without
        // padding "5,1" stays as it is, while "5,123" still becomes "5,12".
        bool pad;
        const char* before;
        const char* after;
    };
    // The steps show in the rows: blanks go, an empty whole part becomes 0, then the places are
    // cut or filled. So ",5" with two places gives "0,50", and with no places the separator goes
    // as well, "12,7" giving "12".
    const Case cases[] = {
        {2, true, "", "0,00"},           {2, true, "5", "5,00"},       {2, true, ",5", "0,50"},
        {2, true, "1 234,5", "1234,50"}, {2, true, "3,14159", "3,14"}, // cut, never rounded
        {2, true, "3,149", "3,14"},      {0, true, "12,7", "12"},      {4, true, "1", "1,0000"},
        {12, true, "1", "1,000000000"}, // at most nine zeros are added
        {2, true, "   ", "0,00"},        {0, true, "   ", "0"},        {2, false, "5", "5"},
        {2, false, "5,1", "5,1"},        {2, false, "5,123", "5,12"},  {0, false, ",", "0"},
        {2, true, "-", "-,00"}, // left for the reader to refuse
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            KvRealLogic::normalise(QString::fromUtf8(c.before), c.decimalPlaces, c.pad, kComma),
            QString::fromUtf8(c.after))
            << c.before << " with " << c.decimalPlaces;
}

TEST(KvRealLogic, ReadingAmountsAndWholeNumbers) {
    struct Case {
        const char* text;
        // The amount in ten-thousandths: "1234,50" is 12345000.
        std::int64_t count;
        std::optional<int> whole; ///< nothing where the whole number is out of range
    };
    // The two readers treat surplus places differently. Amounts round at the fourth place, an
    // exact half going to the even neighbour: "-0,00035" is 3.5 units and gives -4, "0,00025" is
    // 2.5 and gives 2. Whole numbers are cut towards zero, so "-7,9" gives -7 and "25E-1" gives 2.
    const Case cases[] = {
        {"0", 0, 0},
        {"1234,50", 12345000, 1234},
        {"7,9", 79000, 7},
        {"-7,9", -79000, -7},
        {"0,00005", 0, 0}, // half of the last place to the even neighbour: 0
        {"0,00015", 2, 0}, // and here up to 2
        {"0,000150001", 2, 0},
        {"0,00025", 2, 0},
        {"0,000250", 2, 0},                            // a zero after the half keeps it a half
        {"0,000250000000000000000000000000001", 3, 0}, // a digit far behind makes it more
        {"-0,00035", -4, 0},
        {"25e-5", 2, 0},
        {"0,000049999", 0, 0},
        {"1,5e3", 15000000, 1500},
        {"25E-1", 25000, 2},
        {"+3", 30000, 3},
        {"5,", 50000, 5},
        {"-,5", -5000, 0},
        {"2147483647", 21474836470000, 2147483647},
        {"-2147483648", -21474836480000, -2147483648},
        {"922337203685477,5807", INT64_MAX, {}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(KvRealLogic::readAmount(text, kComma).count(), c.count) << c.text;
        // The largest amount has a whole part far beyond an int, so its row has nothing to compare
        // here.
        if (c.whole) {
            EXPECT_EQ(KvRealLogic::readWholeNumber(text, kComma), *c.whole) << c.text;
        }
    }
}

TEST(KvRealLogic, TextThatIsNoNumberOrTooBig) {
    // The key filter accepts a minus after a digit, so texts such as "5-" can be typed and must be
    // refused here. "1.5" fails because the separator in force is the comma.
    for (const char* text : {"-", "5-", "1-2", "", ",", "1,2,3", "1e", "e5", "1.5", "x"}) {
        try {
            KvRealLogic::readAmount(QString::fromUtf8(text), kComma);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // texts are still tried.
            ADD_FAILURE() << text << " read as a number";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.reason(), ConversionError::Reason::NotANumber) << text;
            EXPECT_EQ(e.message(), QStringLiteral("'%1' není platné číslo").arg(text));
        }
    }
    // The negative text lies one ten-thousandth beyond the lowest count, which stands for
    // -922337203685477,5808.
    for (const char* text : {"922337203685478", "1e20", "-922337203685477,5809"}) {
        try {
            KvRealLogic::readAmount(QString::fromUtf8(text), kComma);
            ADD_FAILURE() << text << " read as an amount";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.reason(), ConversionError::Reason::OutOfRange) << text;
        }
    }
    EXPECT_THROW(KvRealLogic::readWholeNumber("2147483648", kComma), ConversionError);
    // The exponent itself does not fit a 32-bit int. Upwards that is out of range, while the same
    // exponent with a minus makes the value vanish to 0.
    EXPECT_THROW(KvRealLogic::readWholeNumber("1e99999999999", kComma), ConversionError);
    EXPECT_EQ(KvRealLogic::readWholeNumber("1e-99999999999", kComma), 0);
}

TEST(KvRealLogic, AmountText) {
    struct Case {
        std::int64_t count;
        const char* text;
    };
    // Trailing zeros are dropped, and the separator with them when no places remain: 12345000
    // gives "1234,5" and 120000 gives "12". The 16-digit count stands for 123456789012,3456 and is
    // rounded to 15 digits, ending in ",346".
    const Case cases[] = {
        {12345000, "1234,5"},
        {120000, "12"},
        {-2500, "-0,25"},
        {1, "0,0001"},
        {0, "0"},
        {-10000, "-1"},
        // beyond 15 significant digits the last places are rounded off, halves away from zero
        {1234567890123456, "123456789012,346"},
        {INT64_MAX, "922337203685478"},
        {INT64_MIN, "-922337203685478"},
    };
    // INT64_MIN is worth its row because its magnitude does not fit std::int64_t, so the sign
    // cannot simply be turned round first.
    for (const Case& c : cases)
        EXPECT_EQ(KvRealLogic::amountText(Amount::fromCount(c.count), kComma),
                  QString::fromUtf8(c.text))
            << c.count;
}

TEST(KvRealLogic, DecimalsCount) {
    EXPECT_EQ(KvRealLogic::decimalCount("12", kComma), 0);
    // A separator with nothing after it counts as no places, the same as no separator at all.
    EXPECT_EQ(KvRealLogic::decimalCount("12,", kComma), 0);
    EXPECT_EQ(KvRealLogic::decimalCount("12,345", kComma), 3);
}

} // namespace
