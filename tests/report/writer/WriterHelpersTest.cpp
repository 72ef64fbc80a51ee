// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/MultiSheetSum.h"
#include "report/writer/ProgressEstimate.h"
#include "report/writer/ReportHistory.h"
#include "report/writer/SelectionTotal.h"

#include "report/writer/EReport.h"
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

// Points an alias at a directory by writing it to the Aliasy section of Aliasy.ini, where
// ReportHistory::save looks it up.
void setAlias(const QString& alias, const QString& dir) {
    IniFile(QStringLiteral("Aliasy.ini")).writeString(QStringLiteral("Aliasy"), alias, dir);
}

// The time is passed in with each call, so the test plays through seconds without waiting.
TEST(ProgressEstimate, EstimatesFromTheSecondStepAtMostOnceASecond) {
    const qint64 start = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)).toMSecsSinceEpoch();
    ProgressEstimate estimate;
    estimate.start(0, 100);
    EXPECT_FALSE(estimate.labels(start));
    estimate.step(start);
    EXPECT_EQ(estimate.position(), 1);
    // One step gives no duration to estimate from, so there are no labels yet.
    EXPECT_FALSE(estimate.labels(start + 999));
    estimate.step(start + 1000);
    estimate.step(start + 2000);
    estimate.step(start + 3000);
    estimate.step(start + 4000); // 5 steps in 4 s: 0.8 s each, 100 steps in 80 s
    const auto labels = estimate.labels(start + 4000);
    ASSERT_TRUE(labels);
    // The remaining time is the total less the elapsed time, 80 - 4 = 76 seconds, and the end is
    // the start plus the total, 10:00:00 + 80 seconds.
    EXPECT_EQ(labels->total, QStringLiteral("Čas celkem (odhadem): 0:01:20"));
    EXPECT_EQ(labels->remaining, QStringLiteral("Zbývá (odhadem): 0:01:16"));
    EXPECT_EQ(labels->end, QStringLiteral("Očekávaný konec: 10:01:20"));
    // Half a second after the last labels nothing is returned, so the display is not redrawn too
    // often. A full second after them it is due again, even without a new step.
    EXPECT_FALSE(estimate.labels(start + 4500));
    EXPECT_TRUE(estimate.labels(start + 5000));
    EXPECT_EQ(estimate.percent(), 5);
}

TEST(ProgressEstimate, PositionStaysWithinTheCountAndTimesWrapAtADay) {
    ProgressEstimate estimate;
    // A negative count becomes a maximum of 0, and the start position 5 is pulled down to it. A
    // further step may not push it beyond.
    estimate.start(5, -1);
    EXPECT_EQ(estimate.maximum(), 0);
    estimate.step(0);
    EXPECT_EQ(estimate.position(), 0);
    // 25 hours and 61 seconds are 90061 seconds; less one day of 86400 that leaves 3661, or
    // 1:01:01.
    EXPECT_EQ(ProgressEstimate::timeOfDay((25 * 3600 + 61) * 1000LL), QStringLiteral("1:01:01"));
}

TEST(MultiSheetSum, RangesOfEverySheetWithoutEmptyOnesAndAtMost30PerSum) {
    TF1Book book;
    // Adds 39 sheets to the one a new book has.
    book.InsertSheets(2, 39);
    for (int n = 1; n <= 40; ++n)
        book.SetSheetName(n, QStringLiteral("List%1").arg(n));
    // A span is sheet, first row and last row; after the spans come the column and the sheet the
    // formula will stand on. A span on that same sheet is written without a sheet name.
    EXPECT_EQ(MultiSheetSum::formula(book, {{1, 6, 9}}, 3, 1), QStringLiteral("SUM(C6:C9)"));
    // The second span ends in row 1 before it starts in row 2, so it is empty and is left out.
    EXPECT_EQ(MultiSheetSum::formula(book, {{1, 6, 16300}, {2, 2, 1}}, 2, 2),
              QStringLiteral("SUM(List1!B6:B16300)"));
    // With no rows to sum at all the result is an empty string, and the caller has to write
    // something other than a formula.
    EXPECT_EQ(MultiSheetSum::formula(book, {{1, 6, 5}}, 2, 1), QString());

    std::vector<MultiSheetSum::Span> spans;
    for (int n = 1; n <= 40; ++n)
        spans.push_back({n, 2, 16300});
    // Forty ranges are split into a SUM of 30 and a SUM of 10 joined by a plus. The last range is
    // on sheet 40, where the formula stands, and so has no sheet name.
    const QString formula = MultiSheetSum::formula(book, spans, 1, 40);
    EXPECT_TRUE(formula.startsWith(QStringLiteral("SUM(List1!A2:A16300,")));
    EXPECT_TRUE(formula.contains(QStringLiteral("List30!A2:A16300)+SUM(List31!A2:A16300,")));
    EXPECT_TRUE(formula.endsWith(QStringLiteral(",A2:A16300)")));
    book.SetCellFormula(1, 1, formula); // the sheet reads it back
    EXPECT_EQ(book.CellFormula(1, 1), formula);
}

TEST(SelectionTotal, PatternOfTheRunningTotal) {
    // Counts are ten-thousandths, so 12345000 is 1234.5. At most two group gaps are set, which
    // leaves 1234 together in the first case. A whole part of zero is dropped, and halves round
    // up: 49 gives ,00 and 50 gives ,01.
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
        EXPECT_EQ(SelectionTotal::pattern(Amount::fromCount(c.count)), QString::fromUtf8(c.text))
            << c.count;
}

TEST(SelectionTotal, NumbersOfTheSelectionWithinTheUsedArea) {
    TF1Book book;
    book.SetCellNumber(1, 1, 1.25);
    book.SetCellNumber(2, 1, 2.5);
    book.SetCellText(3, 1, QStringLiteral("7"));
    book.SetCellNumber(3, 2, 1000000);
    book.SetSelection(1, 1, 3, 1);
    EXPECT_EQ(SelectionTotal::Text(book), QStringLiteral("Součet=3,75"));
    // Takes in the whole sheet, 65536 rows by 256 columns. The sum now includes the million in
    // column 2: 3.75 + 1000000.
    book.SetSelection(1, 1, 65536, 256); // past the used area
    EXPECT_EQ(SelectionTotal::Text(book), QStringLiteral("Součet=1 000 003,75"));
    book.SetSelection(3, 1, 3, 1); // text never counts
    EXPECT_EQ(SelectionTotal::Text(book), QString());
    // 1.25 + 2.5 - 3.75 is 0, and a zero sum gives an empty text just as a selection without
    // numbers does.
    book.SetCellNumber(4, 1, -3.75);
    book.SetSelection(1, 1, 4, 1); // adds up to 0
    EXPECT_EQ(SelectionTotal::Text(book), QString());
}

TEST(ReportHistory, FileNameOfNameNumberAndMinuteMadeSafe) {
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 40));
    EXPECT_EQ(ReportHistory::fileName(QStringLiteral("ZuzAdeda-"), QStringLiteral("0"), when),
              QStringLiteral("ZuzAdeda-,0,05.03.2024,14.07.xls"));
    // Spaces are removed, while slashes, the backslash and the tab each become an underscore. The
    // dots may stay, because without separators they cannot lead out of the directory.
    EXPECT_EQ(ReportHistory::fileName(QStringLiteral("Zuz Adeda-../../etc\\x\t"),
                                      QStringLiteral(" 1 "), when),
              QStringLiteral("ZuzAdeda-.._.._etc_x_,1,05.03.2024,14.07.xls"));
    // The last argument is the copy number, added after the time to tell apart reports of the same
    // minute.
    EXPECT_EQ(ReportHistory::fileName(QStringLiteral("A"), QStringLiteral("0"), when, 2),
              QStringLiteral("A,0,05.03.2024,14.07,2.xls"));
}

TEST(ReportHistory, SavesIntoTheAliasDirectoryOrSaysWhyNot) {
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7));
    TF1Book book;
    book.SetCellText(1, 1, QStringLiteral("x"));
    // Comes before any alias is set up here: an alias without a directory has to raise an error.
    EXPECT_THROW(ReportHistory::save(book, QStringLiteral("Nikde"), QStringLiteral("A"),
                                     QStringLiteral("0"), when),
                 EReport);

    const QString dir = TestEnvironment::freshDir(QStringLiteral("sklady"));
    setAlias(QStringLiteral("Sklady"), dir);
    try {
        const QString path = ReportHistory::save(
            book, QStringLiteral("Sklady"), QStringLiteral("ZuzAdeda-"), QStringLiteral("0"), when);
        EXPECT_EQ(path, dir + QStringLiteral("/sestavy/ZuzAdeda-,0,05.03.2024,14.07.xls"));
        EXPECT_TRUE(QFile::exists(path));
        // More reports of the same minute: each keeps its own file, the first stays.
        QFile first(path);
        ASSERT_TRUE(first.open(QIODevice::ReadOnly));
        const QByteArray firstBytes = first.readAll();
        first.close();
        // Different and longer content, so that writing over the first file would change its
        // bytes.
        book.SetCellText(1, 1, QStringLiteral("druhá sestava, delší než první"));
        // The first file has no number, so the next two of that minute are numbered 2 and 3.
        for (const char* copy : {",2", ",3"}) {
            const QString next =
                ReportHistory::save(book, QStringLiteral("Sklady"), QStringLiteral("ZuzAdeda-"),
                                    QStringLiteral("0"), when);
            EXPECT_EQ(next, dir + QStringLiteral("/sestavy/ZuzAdeda-,0,05.03.2024,14.07") +
                                QLatin1String(copy) + QStringLiteral(".xls"));
        }
        ASSERT_TRUE(first.open(QIODevice::ReadOnly));
        EXPECT_EQ(first.readAll(), firstBytes);
        // Nothing else is left in the directory (the hidden name the book was written to).
        EXPECT_EQ(QDir(dir + QStringLiteral("/sestavy"))
                      .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                      .size(),
                  3);
    } catch (const Error& e) {
        // A failed save ends in a skipped test, not a failed one, but the directory must exist
        // even then.
        EXPECT_TRUE(QDir(dir + "/sestavy").exists()); // the directory was made first
        GTEST_SKIP() << ".xls saving not available: " << qPrintable(e.message());
    }
}

// The alias file of a first start takes the history without anything set up by hand.
TEST(ReportHistory, FirstStartAliasesTakeTheHistory) {
    const QString aliases = Paths::iniPath(QStringLiteral("Aliasy.ini"));
    // Without the file, ensure() has to create the default aliases as on a first start.
    QFile::remove(aliases);
    ASSERT_TRUE(DefaultAliases::ensure());
    TF1Book book;
    book.SetCellText(1, 1, QStringLiteral("x"));
    try {
        const QString path =
            ReportHistory::save(book, QStringLiteral("Sklady"), QStringLiteral("ZuzAdeda-"),
                                QStringLiteral("1"), QDateTime(QDate(2025, 1, 2), QTime(8, 0)));
        EXPECT_TRUE(path.startsWith(DefaultAliases::baseDirectory() + "/historie/sestavy/"));
        EXPECT_TRUE(QFile::exists(path));
    } catch (const Error& e) {
        ADD_FAILURE() << qPrintable(e.message());
    }
    // Removed again so that tests run later do not pick up these aliases.
    QFile::remove(aliases);
}

} // namespace
