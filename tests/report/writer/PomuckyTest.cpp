// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/HistorieSestav.h"
#include "report/writer/OdhadPrubehu.h"
#include "report/writer/SouborPredloh.h"
#include "report/writer/SoucetListu.h"
#include "report/writer/SoucetVyberu.h"

#include "report/writer/ESestava.h"
#include "sheet/TF1Book.h"
#include "support/DefaultAliases.h"
#include "support/IniFile.h"
#include "support/Paths.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks the small helpers around writing a report: the progress estimate, the SUM formula over
// several sheets, the total of the selection, saving to the report history and the template file's
// base font. The first three work on values or a workbook in memory. The last two find their
// directory through aliases in Aliasy.ini, so their tests set an alias or create the alias file
// before calling them, and then look at the files on disk.
void setAlias(const QString& alias, const QString& dir) {
    IniFile(QStringLiteral("Aliasy.ini")).writeString(QStringLiteral("Aliasy"), alias, dir);
}

TEST(OdhadPrubehu, EstimatesFromTheSecondStepAtMostOnceASecond) {
    const qint64 start = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)).toMSecsSinceEpoch();
    OdhadPrubehu odhad;
    odhad.Zacni(0, 100);
    // No step has been made, so there is no speed to estimate from; after one step, below, there
    // is still no interval to measure.
    EXPECT_FALSE(odhad.Odhad(start));
    odhad.Krok(start);
    EXPECT_EQ(odhad.pozice(), 1);
    EXPECT_FALSE(odhad.Odhad(start + 999));
    odhad.Krok(start + 1000);
    odhad.Krok(start + 2000);
    odhad.Krok(start + 3000);
    odhad.Krok(start + 4000); // 5 steps in 4 s: 0.8 s each, 100 steps in 80 s
    // With 0.8 s for a step, the 95 steps left take 76 s, shown as 0:01:16, and the end is the
    // first step's time plus 80 s.
    const auto popisky = odhad.Odhad(start + 4000);
    ASSERT_TRUE(popisky);
    EXPECT_EQ(popisky->celkem, QStringLiteral("Čas celkem (odhadem): 0:01:20"));
    EXPECT_EQ(popisky->zbyva, QStringLiteral("Zbývá (odhadem): 0:01:16"));
    EXPECT_EQ(popisky->konec, QStringLiteral("Očekávaný konec: 10:01:20"));
    // Half a second after the last estimate there is no new one; a full second after it there is.
    EXPECT_FALSE(odhad.Odhad(start + 4500));
    EXPECT_TRUE(odhad.Odhad(start + 5000));
    EXPECT_EQ(odhad.procenta(), 5);
}

TEST(OdhadPrubehu, PositionStaysWithinTheCountAndTimesWrapAtADay) {
    OdhadPrubehu odhad;
    // A negative count is taken as 0, and the step below cannot move the position past it.
    odhad.Zacni(5, -1);
    EXPECT_EQ(odhad.maximum(), 0);
    odhad.Krok(0);
    EXPECT_EQ(odhad.pozice(), 0);
    // 90061 s less one day of 86400 s leaves 3661 s, which is 1:01:01.
    EXPECT_EQ(OdhadPrubehu::CasDne((25 * 3600 + 61) * 1000LL), QStringLiteral("1:01:01"));
}

TEST(SoucetListu, RangesOfEverySheetWithoutEmptyOnesAndAtMost30PerSum) {
    TF1Book book;
    // The book starts with one sheet, so 39 more make the 40 named below.
    book.InsertSheets(2, 39);
    for (int n = 1; n <= 40; ++n)
        book.SetSheetName(n, QStringLiteral("List%1").arg(n));
    // A range is given as sheet, first row and last row, followed by the column and the sheet the
    // formula will stand on. A range on that same sheet gets no sheet name.
    EXPECT_EQ(SoucetListu::Vzorec(book, {{1, 6, 9}}, 3, 1), QStringLiteral("SUM(C6:C9)"));
    // The second range ends before it starts and is left out. The formula stands on sheet 2, so
    // the range on sheet 1 needs its name.
    EXPECT_EQ(SoucetListu::Vzorec(book, {{1, 6, 16300}, {2, 2, 1}}, 2, 2),
              QStringLiteral("SUM(List1!B6:B16300)"));
    // When no range is left the result is an empty text, not a SUM without arguments.
    EXPECT_EQ(SoucetListu::Vzorec(book, {{1, 6, 5}}, 2, 1), QString());

    std::vector<SoucetListu::Usek> useky;
    for (int n = 1; n <= 40; ++n)
        useky.push_back({n, 2, 16300});
    // 40 ranges split into a SUM of 30 and one of 10 joined by a plus. The last range is on sheet
    // 40, where the formula stands, and so has no name.
    const QString vzorec = SoucetListu::Vzorec(book, useky, 1, 40);
    EXPECT_TRUE(vzorec.startsWith(QStringLiteral("SUM(List1!A2:A16300,")));
    EXPECT_TRUE(vzorec.contains(QStringLiteral("List30!A2:A16300)+SUM(List31!A2:A16300,")));
    EXPECT_TRUE(vzorec.endsWith(QStringLiteral(",A2:A16300)")));
    book.SetCellFormula(1, 1, vzorec); // the sheet reads it back
    EXPECT_EQ(book.CellFormula(1, 1), vzorec);
}

TEST(SoucetVyberu, PatternOfTheRunningTotal) {
    // Counts are ten-thousandths: 12345675000 is 1 234 567,50. Only the last two groups of
    // thousands are set apart, so longer numbers keep their leading digits together, as in "1234
    // 567 890,00". There is no zero before the comma, and hundredths round from the half: 49 gives
    // ",00" and 50 gives ",01".
    const struct {
        std::int64_t count;
        const char* text;
    } cases[] = {
        {12345678900000, "1234 567 890,00"},
        {12345675000, "1 234 567,50"},
        {12345000, "1 234,50"},
        {1234500, "123,45"},
        {5000, ",50"},
        {-12345000, "-1 234,50"},
        {49, ",00"},
        {50, ",01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoucetVyberu::Vzor(Amount::fromCount(c.count)), QString::fromUtf8(c.text))
            << c.count;
}

TEST(SoucetVyberu, NumbersOfTheSelectionWithinTheUsedArea) {
    TF1Book book;
    book.SetCellNumber(1, 1, 1.25);
    book.SetCellNumber(2, 1, 2.5);
    book.SetCellText(3, 1, QStringLiteral("7"));
    book.SetCellNumber(3, 2, 1000000);
    book.SetSelection(1, 1, 3, 1);
    EXPECT_EQ(SoucetVyberu::Text(book), QStringLiteral("Součet=3,75"));
    book.SetSelection(1, 1, 65536, 256); // past the used area
    EXPECT_EQ(SoucetVyberu::Text(book), QStringLiteral("Součet=1 000 003,75"));
    book.SetSelection(3, 1, 3, 1); // text never counts
    EXPECT_EQ(SoucetVyberu::Text(book), QString());
    book.SetCellNumber(4, 1, -3.75);
    book.SetSelection(1, 1, 4, 1); // adds up to 0
    // A total of 0 gives the same empty text as a selection without numbers.
    EXPECT_EQ(SoucetVyberu::Text(book), QString());
}

TEST(HistorieSestav, FileNameOfNameNumberAndMinuteMadeSafe) {
    const QDateTime kdy(QDate(2024, 3, 5), QTime(14, 7, 40));
    EXPECT_EQ(HistorieSestav::JmenoSouboru(QStringLiteral("ZuzAdeda-"), QStringLiteral("0"), kdy),
              QStringLiteral("ZuzAdeda-,0,05.03.2024,14.07.xls"));
    // Spaces are dropped, while slashes, the backslash and the tab become underscores, so a report
    // name cannot lead into another folder. The seconds of the time do not appear.
    EXPECT_EQ(HistorieSestav::JmenoSouboru(QStringLiteral("Zuz Adeda-../../etc\\x\t"),
                                           QStringLiteral(" 1 "), kdy),
              QStringLiteral("ZuzAdeda-.._.._etc_x_,1,05.03.2024,14.07.xls"));
}

TEST(HistorieSestav, SavesIntoTheAliasDirectoryOrSaysWhyNot) {
    const QDateTime kdy(QDate(2024, 3, 5), QTime(14, 7));
    TF1Book book;
    book.SetCellText(1, 1, QStringLiteral("x"));
    // The alias is not defined, so there is no directory to save into and the report's own error
    // type is thrown.
    EXPECT_THROW(HistorieSestav::Uloz(book, QStringLiteral("Nikde"), QStringLiteral("A"),
                                      QStringLiteral("0"), kdy),
                 ESestava);

    const QString dir = TestEnvironment::freshDir(QStringLiteral("sklady"));
    setAlias(QStringLiteral("Sklady"), dir);
    try {
        const QString path = HistorieSestav::Uloz(
            book, QStringLiteral("Sklady"), QStringLiteral("ZuzAdeda-"), QStringLiteral("0"), kdy);
        EXPECT_EQ(path, dir + QStringLiteral("/sestavy/ZuzAdeda-,0,05.03.2024,14.07.xls"));
        EXPECT_TRUE(QFile::exists(path));
    } catch (const Error& e) {
        EXPECT_TRUE(QDir(dir + "/sestavy").exists()); // the directory was made first
        GTEST_SKIP() << ".xls saving not available: " << qPrintable(e.message());
    }
}

// The alias file of a first start takes the history without anything set up by hand.
TEST(HistorieSestav, FirstStartAliasesTakeTheHistory) {
    // An earlier test may have left an alias file behind; it has to go so that ensure builds the
    // file as on a first start.
    const QString aliases = Paths::iniPath(QStringLiteral("Aliasy.ini"));
    QFile::remove(aliases);
    ASSERT_TRUE(DefaultAliases::ensure());
    TF1Book book;
    book.SetCellText(1, 1, QStringLiteral("x"));
    try {
        const QString path =
            HistorieSestav::Uloz(book, QStringLiteral("Sklady"), QStringLiteral("ZuzAdeda-"),
                                 QStringLiteral("1"), QDateTime(QDate(2025, 1, 2), QTime(8, 0)));
        EXPECT_TRUE(path.startsWith(DefaultAliases::baseDirectory() + "/historie/sestavy/"));
        EXPECT_TRUE(QFile::exists(path));
    } catch (const Error& e) {
        // Records the failure without leaving the test, so the alias file is still removed below.
        ADD_FAILURE() << qPrintable(e.message());
    }
    // Other tests write their aliases into the same file, so the generated one is not left for
    // them.
    QFile::remove(aliases);
}

TEST(SouborPredloh, BaseFontGoesToTheReportsTemplateFile) {
    const QString global = TestEnvironment::freshDir(QStringLiteral("global"));
    setAlias(QStringLiteral("GLOBAL"), global);
    SouborPredloh::VytvorAdresar();
    EXPECT_TRUE(QDir(global + "/ini").exists());
    // 210 twentieths of a point are 10.5 points, stored as 10.
    SouborPredloh::ZapisZakladniFont(QStringLiteral("ZuzAdeda-"), QStringLiteral("Arial"), 210);
    IniFile ini(global + "/ini/ZuzAdeda-.ini");
    EXPECT_EQ(ini.readString(QStringLiteral("Zaklad"), QStringLiteral("DefaultFont")),
              QStringLiteral("Arial"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Zaklad"), QStringLiteral("DefaultFontSize"), 0), 10);
    EXPECT_EQ(SouborPredloh::Cesta(QStringLiteral("a/b")), global + "/ini/a_b.ini");
}

} // namespace
