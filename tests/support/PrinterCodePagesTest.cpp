// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PrinterCodePages.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversions of CP1250 text for printers: without diacritics, to Latin 2 and to
// Kamenický. Inputs and results are spelled out as byte values through bytes(), so the encoding of
// the source file plays no part. PrevedKodovani picks among the three by mode number.
QByteArray bytes(std::initializer_list<unsigned char> b) {
    return QByteArray(reinterpret_cast<const char*>(std::data(b)), qsizetype(b.size()));
}

// "Žluťoučký kůň" in CP1250.
const QByteArray kHorse =
    bytes({0x8E, 0x6C, 0x75, 0x9D, 0x6F, 0x75, 0xE8, 0x6B, 0xFD, 0x20, 0x6B, 0xF9, 0xF2});

TEST(PrinterCodePages, HorseInAllThreeCodePages) {
    EXPECT_EQ(PrevedBezDiakritiky(kHorse), QByteArray("Zlutoucky kun"));
    // For example ť goes from 0x9D to 0x9C and č from 0xE8 to 0x9F, while ASCII letters and the
    // space stay.
    EXPECT_EQ(PrevedNaLatin2(kHorse), bytes({0xA6, 0x6C, 0x75, 0x9C, 0x6F, 0x75, 0x9F, 0x6B, 0xEC,
                                             0x20, 0x6B, 0x85, 0xE5}));
    EXPECT_EQ(PrevedNaKamenicky(kHorse), bytes({0x92, 0x6C, 0x75, 0x9F, 0x6F, 0x75, 0x87, 0x6B,
                                                0x98, 0x20, 0x6B, 0x96, 0xA4}));
}

TEST(PrinterCodePages, SlovakLAndUntouchedBytes) {
    // 0xBC and 0xBE are Ľ and ľ in CP1250.
    EXPECT_EQ(PrevedNaLatin2(bytes({0xBC, 0xBE})), bytes({0x95, 0x96}));
    EXPECT_EQ(PrevedNaKamenicky(bytes({0xBC, 0xBE})), bytes({0x9C, 0x8C}));
    // ä, ô, §, CR, LF, FF, ESC and ĺ pass unchanged in every mode.
    const QByteArray untouched = bytes({0xE4, 0xF4, 0xA7, 0x0D, 0x0A, 0x0C, 0x1B, 0xE5});
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(PrevedKodovani(mode, untouched), untouched) << mode;
}

TEST(PrinterCodePages, DispatcherAndEmpty) {
    EXPECT_EQ(PrevedKodovani(0, kHorse), PrevedBezDiakritiky(kHorse));
    EXPECT_EQ(PrevedKodovani(1, kHorse), PrevedNaLatin2(kHorse));
    EXPECT_EQ(PrevedKodovani(2, kHorse), PrevedNaKamenicky(kHorse));
    // A mode outside 0 to 2 returns the input unchanged.
    EXPECT_EQ(PrevedKodovani(3, kHorse), kHorse);
    EXPECT_EQ(PrevedKodovani(-1, kHorse), kHorse);
    EXPECT_TRUE(PrevedNaLatin2(QByteArray()).isEmpty());
}

} // namespace
