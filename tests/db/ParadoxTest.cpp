// SPDX-License-Identifier: GPL-3.0-or-later
// Paradox tables through pxlib: real files, broken and encrypted ones, and writing.
#include "db/ParadoxTable.h"
#include "tests/db/TableTestSupport.h"

#include <QtEndian>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

using namespace TableTest;

namespace {

TEST(Paradox, ReadsRealTables) {
    const auto general = openTableFile(data("paradox/GENERAL.DB"));
    EXPECT_EQ(general->fields()[2].type, FieldType::Currency);
    EXPECT_EQ(general->value(2, 0), QVariant(qint64(333333333)));
    // Amounts count ten-thousandths, so 1500000 is 150.
    EXPECT_EQ(general->amount(1, 2)->count(), 1500000);

    const auto bcd = openTableFile(data("paradox/bcd.db"));
    EXPECT_EQ(bcd->fields()[0].type, FieldType::BCD);
    // A negative BCD value: -12300 ten-thousandths are -1.23.
    EXPECT_EQ(bcd->value(1, 0).value<Amount>().count(), -12300);

    const auto dates = openTableFile(data("paradox/date35.db"));
    EXPECT_EQ(dates->formatName(), "Paradox 3.5");
    EXPECT_EQ(dates->value(2, 0), QVariant(QDate(2018, 1, 2)));

    // Memo values come from the .mb file, the short ones from the record alone.
    const auto memos = openTableFile(data("paradox/HERCULES.DB"));
    EXPECT_EQ(memos->fields()[1].type, FieldType::Memo);
    EXPECT_TRUE(memos->value(1, 1).toString().startsWith("<TABLE>\n<TR>"));
    // The exact length shows that the memo ends where it should, with nothing of its neighbours
    // after it.
    EXPECT_EQ(memos->value(1, 1).toString().size(), 106);
    EXPECT_EQ(memos->value(0, 1).toString().size(), 62);
    const auto types = openTableFile(data("paradox/TypSammlung.DB"));
    EXPECT_TRUE(valueOf(*types, 2, "Memo").toString().startsWith("Dies ist eine Memo"));
    EXPECT_EQ(valueOf(*types, 2, "Alpha").toString(), QStringLiteral("Fünfter Datensatz"));
    EXPECT_FALSE(valueOf(*types, 1, "Integer lang").isValid()); // NULL, not -2147483648
    // A stored zero must stay a value, apart from the null above.
    EXPECT_EQ(valueOf(*types, 3, "Integer lang"), QVariant(qint64(0)));
    EXPECT_TRUE(
        openTableFile(data("paradox/MEMBRE.DB"))->problems().join(' ').contains("MEMBRE.mb"));

    const auto old = openTableFile(data("paradox/CUSTOMER.DB"));
    EXPECT_EQ(old->recordCount(), 28);
    EXPECT_EQ(old->fields()[0].name, "Customer #");
}

TEST(Paradox, RefusesEncryptedAndDamagedFiles) {
    for (const char* name : {"paradox/encrypted.db", "paradox/encrypted35.db"})
        EXPECT_TRUE(openError(data(QString::fromLatin1(name))).contains("zašifrována")) << name;
    // Works on a copy, as the file is rewritten twice below.
    const QString dir = copyOf("paradox-damaged", {"paradox/AREACODES.DB"});
    const QString path = QDir(dir).filePath("AREACODES.DB");
    const QByteArray whole = readAll(path);
    // Makes sure that the byte changed at 0x78 exists.
    ASSERT_GT(whole.size(), 0x78);
    // Keeps the first third of the file, so the table ends too early.
    writeAll(path, whole.first(whole.size() / 3));
    EXPECT_TRUE(openError(path).contains("AREACODES.DB"));
    // Starts again from the whole file, so the field type is the one thing wrong with it.
    QByteArray fields = whole;
    fields[0x78] = '\x42'; // an unknown field type
    writeAll(path, fields);
    EXPECT_TRUE(openError(path).contains(QStringLiteral("neznámý typ")));
}

/// What the process writes to its standard error (the descriptor) while `work` runs.
QByteArray standardErrorOf(const std::function<void()>& work) {
    // Text still buffered from before goes to the real standard error and not into the captured
    // file.
    std::fflush(stderr);
    const QString path = TestEnvironment::freshDir(QStringLiteral("stderr")) + "/err.txt";
    // Keeps a second descriptor for the real standard error, to be put back afterwards.
    // Redirecting the descriptor itself also catches what a C library prints, past any Qt message
    // handler.
    const int saved = ::dup(2);
    const int file =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 2);
    ::close(file);
    work();
    // Flushed before the descriptor is put back, or buffered text would go to the terminal and be
    // missing from the result.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    return readAll(path);
}

// A header counting fewer records than its blocks hold: pxlib's own finding becomes a
// Czech line of the table's problems, and nothing of pxlib's reaches standard error.
TEST(Paradox, WhatPxlibFindsIsToldInCzechAndNothingReachesTheTerminal) {
    const QString dir = copyOf(QStringLiteral("pxcount"), {QStringLiteral("paradox/CUSTOMER.DB")});
    const QString path = dir + "/CUSTOMER.DB";
    QByteArray bytes = readAll(path);
    // The record count is a little-endian 32-bit number at byte 6 of the header.
    const quint32 records = qFromLittleEndian<quint32>(bytes.constData() + 6);
    // The header now claims three records fewer, while the blocks stay as they were.
    qToLittleEndian<quint32>(records - 3, bytes.data() + 6);
    writeAll(path, bytes);
    // Declared outside, because the table lives just inside the captured work. Its closing is
    // captured as well.
    QStringList problems;
    qint64 count = 0;
    const QByteArray printed = standardErrorOf([&] {
        const auto table = openTableFile(path);
        problems = table->problems();
        count = table->recordCount();
    });
    EXPECT_EQ(printed, QByteArray());
    // The header's count wins over what the blocks hold.
    EXPECT_EQ(count, records - 3);
    // The header's number stands in the message twice, and a single arg call fills both places.
    EXPECT_TRUE(
        problems.contains(QStringLiteral("bloky obsahují %1 vět, hlavička uvádí %2; čte se %2")
                              .arg(records)
                              .arg(records - 3)))
        << qPrintable(problems.join('\n'));
}

TEST(Paradox, CreatedTableTakesEditsAppendsAndDeletes) {
    const QString path = QDir(TestEnvironment::freshDir("paradox-new")).filePath("sklad.db");
    ParadoxTable::create(path,
                         {{"Nazev", FieldType::String, 20},
                          {"Pocet", FieldType::Integer},
                          {"Cena", FieldType::Currency},
                          {"Datum", FieldType::Date},
                          {"Plati", FieldType::Boolean},
                          {"Pozn", FieldType::Memo}},
                         CodePage::Cp1250);
    {
        // Closed at the end of this scope, so the checks after it read the file anew.
        ParadoxTable table(path, true);
        // The price comes as text with a decimal comma here, and as an integer and a
        // floating-point number in the rows below.
        table.appendRecord({QStringLiteral("Šroubek"), 10, QStringLiteral("12,50"),
                            QDate(2026, 12, 15), true, QStringLiteral("krátká")});
        table.appendRecord({QStringLiteral("Matice"), 20, 3, QDate(2026, 1, 1), false, QVariant()});
        table.appendRecord({QStringLiteral("Podložka"), 30, 1, QVariant(), QVariant(), QVariant()});
        // Replaces the whole record at row 1, not just the changed fields.
        table.updateRecord(
            1, {QStringLiteral("Matička"), 21, 3.5, QDate(2026, 1, 2), false, QVariant()});
        table.deleteRecord(2);
        // Too long for the field, or a memo longer than its part in the record: refused.
        const QList<QVariant> tooLong[] = {
            {QString(21, u'x'), 1, 1, QVariant(), QVariant(), QVariant()},
            {QStringLiteral("a"), 1, 1, QVariant(), QVariant(), QString(50, u'm')}};
        // The first row has 21 characters for a field of 20; the second is refused for its memo of
        // 50 characters alone.
        for (const QList<QVariant>& values : tooLong)
            EXPECT_THROW(table.appendRecord(values), Error);
    }
    const auto table = openTableFile(path);
    // Three appended, one deleted; the two refused rows must not have left anything behind.
    EXPECT_EQ(table->recordCount(), 2);
    EXPECT_EQ(table->codePage(), CodePage::Cp1250);
    EXPECT_EQ(table->value(0, 0).toString(), QStringLiteral("Šroubek"));
    // The text "12,50" became 12.5, that is 125000 ten-thousandths.
    EXPECT_EQ(table->amount(0, 2)->count(), 125000);
    EXPECT_EQ(table->value(0, 3), QVariant(QDate(2026, 12, 15)));
    EXPECT_EQ(table->value(0, 4), QVariant(true));
    EXPECT_EQ(table->value(0, 5).toString(), QStringLiteral("krátká"));
    EXPECT_EQ(table->value(1, 0).toString(), QStringLiteral("Matička"));
    EXPECT_EQ(table->value(1, 1), QVariant(qint64(21)));
}

// A large table of the corpus, too big to keep with the tests.
TEST(Paradox, LargeCorpusTable) {
    SKIP_WITHOUT_CORPUS();
    const auto zip = openTableFile(TestFiles::corpus() + "/paradox/ZIPCODES.DB");
    EXPECT_EQ(zip->formatName(), "Paradox 4");
    EXPECT_EQ(zip->recordCount(), 43185);
    EXPECT_EQ(zip->codePage(), CodePage::Cp437);
    // A text field: as a number it would lose its leading zeros.
    EXPECT_EQ(zip->value(0, 0).toString(), "00401");
    EXPECT_EQ(zip->value(1, 2).toString(), "Holtsville");
}

TEST(Paradox, EveryCorpusTableOpensOrFailsCleanly) {
    SKIP_WITHOUT_CORPUS();
    const QDir dir(TestFiles::corpus() + "/paradox");
    const QStringList names = dir.entryList({"*.db", "*.DB"}, QDir::Files);
    // Without this, an empty or misplaced folder would let the loop pass with nothing read.
    EXPECT_GT(names.size(), 10);
    for (const QString& name : names) {
        try {
            const auto table = openTableFile(dir.filePath(name));
            // The first 50 rows are enough to visit each field type, and keep large tables quick.
            for (qint64 row = 0; row < std::min<qint64>(table->recordCount(), 50); ++row)
                for (int f = 0; f < table->fields().size(); ++f)
                    table->value(row, f);
        } catch (const Error& e) {
            // A refusal is accepted as long as it names the file. An exception of another type is
            // not caught here and fails the test.
            EXPECT_TRUE(e.message().contains(name)) << qPrintable(e.message());
        }
    }
}

} // namespace
