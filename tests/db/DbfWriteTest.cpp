// SPDX-License-Identifier: GPL-3.0-or-later
// Writing dBASE tables: new tables, edits in place, deletes, appends, locks, code pages.
#include "db/DbfTable.h"
#include "tests/db/TableTestSupport.h"
#include "tests/testsupport/ShrunkTable.h"

#include <QElapsedTimer>
#include <QtEndian>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace TableTest;

namespace {

// Values are passed to these fields by position, so the order matters to the tests that use the
// list. The widths are limits that DbfWrite.ValueThatDoesNotFitWritesNothing goes over: 20
// characters, 6 digits, and 12 characters with 2 decimals.
const QList<FieldDef> plainFields = {
    {"NAZEV", FieldType::String, 20},  {"POCET", FieldType::Integer, 6},
    {"CENA", FieldType::Float, 12, 2}, {"PLATI", FieldType::Boolean},
    {"DATUM", FieldType::Date},        {"POZN", FieldType::Memo},
};

TEST(DbfWrite, CreatedTablesReadBackEveryType) {
    const QString dir = TestEnvironment::freshDir("create");
    const QString plain = QDir(dir).filePath("plain.dbf");
    DbfTable::create(plain, plainFields, CodePage::Cp1250);
    {
        // The inner scope closes this table before the file is opened again, so the checks below
        // read what reached the file and not what the writing object remembers.
        DbfTable table(plain, true);
        EXPECT_EQ(table.formatName(), "dBASE III");
        // The price is text with a decimal comma. It must be parsed, not copied, because the file
        // keeps it with a point.
        EXPECT_EQ(table.appendRecord({QStringLiteral("Čočka"), 42, QStringLiteral("1234,56"), true,
                                      QDate(2026, 12, 15), QStringLiteral("dlouhá poznámka")}),
                  0);
        // A row of nulls: every field has to be accepted without a value.
        table.appendRecord(
            {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    }
    const auto table = openTableFile(plain);
    EXPECT_EQ(table->recordCount(), 2);
    EXPECT_EQ(table->value(0, 0).toString(), QStringLiteral("Čočka"));
    EXPECT_EQ(table->value(0, 1), QVariant(qint64(42)));
    // An amount counts ten-thousandths: 1234.56 * 10000 = 12345600.
    EXPECT_EQ(table->amount(0, 2)->count(), 12345600);
    EXPECT_EQ(table->value(0, 3), QVariant(true));
    EXPECT_EQ(table->value(0, 4), QVariant(QDate(2026, 12, 15)));
    EXPECT_EQ(table->value(0, 5).toString(), QStringLiteral("dlouhá poznámka"));
    // Starts at 1, so the text field in column 0 is left out. The number, logical, date and memo
    // fields must all read back as null.
    for (int f = 1; f < 6; ++f)
        EXPECT_FALSE(table->value(1, f).isValid()) << f;
    EXPECT_TRUE(QFileInfo::exists(QDir(dir).filePath("plain.dbt")));
    // Numbers are right-aligned text: "1234.56" has 7 characters, which leaves 5 blanks in a field
    // of 12. Looking for three of them is enough to prove the padding and the point.
    EXPECT_TRUE(readAll(plain).contains("   1234.56"));

    const QString fox = QDir(dir).filePath("fox.dbf");
    DbfTable::create(fox,
                     {{"ID", FieldType::AutoInc},
                      {"CASTKA", FieldType::Currency},
                      {"KDY", FieldType::DateTime},
                      {"OBRAZ", FieldType::Blob}},
                     CodePage::Cp1250);
    {
        DbfTable table(fox, true);
        // No format is asked for at creation. This set of field types gives another format than
        // plainFields did.
        EXPECT_EQ(table.formatName(), "Visual FoxPro");
        const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
        // The count -12345 stands for -1.2345, so all four decimals are in use. The blob contains
        // a zero byte, hence its explicit length of 6; without it the array would end after "PNG".
        table.appendRecord({QVariant(), QVariant::fromValue(Amount::fromCount(-12345)), when,
                            QByteArray("\x89PNG\0\1", 6)});
        table.appendRecord({QVariant(), QVariant(), QVariant(), QVariant()});
    }
    const auto foxTable = openTableFile(fox);
    // The rows were appended with a null ID, and the table numbered them itself from 1.
    EXPECT_EQ(foxTable->value(0, 0), QVariant(qint64(1)));
    EXPECT_EQ(foxTable->value(1, 0), QVariant(qint64(2)));
    EXPECT_EQ(foxTable->value(0, 1).value<Amount>().count(), -12345);
    EXPECT_EQ(foxTable->value(0, 2).toDateTime().time(), QTime(3, 4, 5));
    EXPECT_EQ(foxTable->value(0, 3).toByteArray(), QByteArray("\x89PNG\0\1", 6));
    // Creating over an existing file must throw, whatever fields are asked for, or a table could
    // be lost.
    EXPECT_THROW(DbfTable::create(fox, plainFields, CodePage::Cp1250), Error); // exists
}

TEST(DbfWrite, EditInPlaceChangesOnlyThatField) {
    const QString dir = copyOf("edit", {"dbf/dbase_83.dbf", "dbf/dbase_83.dbt"});
    const QString path = QDir(dir).filePath("dbase_83.dbf");
    const QByteArray before = readAll(path);
    DbfTable table(path, true);
    QList<QVariant> values;
    // updateRecord takes a whole record, so the present values are read first and one of them is
    // replaced. The others are written back as read and must come out as the same bytes.
    for (int f = 0; f < table.fields().size(); ++f)
        values << table.value(2, f);
    const int name = fieldIndex(table, "NAME");
    values[name] = QStringLiteral("Čokoládové dortíčky");
    table.updateRecord(2, values);
    EXPECT_EQ(table.value(2, name).toString(), QStringLiteral("Čokoládové dortíčky"));

    const QByteArray after = readAll(path);
    // Asserted before the loop, which indexes both arrays with the same position.
    ASSERT_EQ(after.size(), before.size());
    const DbfField& field = table.layout().fields[name];
    // A field's offset counts from the start of its record, so the two add up to its place in the
    // file. The field covers start up to, but not including, start + length.
    const qint64 start = table.layout().recordOffset(2) + field.offset;
    for (qsizetype i = 0; i < after.size(); ++i) {
        // The header, the other records and the neighbouring fields are all compared; just the
        // edited field may differ.
        if (i < start || i >= start + field.length) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(openTableFile(path)->value(2, name).toString(),
              QStringLiteral("Čokoládové dortíčky"));
}

TEST(DbfWrite, ValueThatDoesNotFitWritesNothing) {
    const QString path = QDir(TestEnvironment::freshDir("nofit")).filePath("t.dbf");
    DbfTable::create(path, plainFields, CodePage::Cp1250);
    DbfTable table(path, true);
    table.appendRecord(
        {QStringLiteral("a"), 1, 1.5, false, QDate(2000, 1, 1), QStringLiteral("m")});
    // Taken after one good row, so the memo file already holds a memo when the refused writes
    // begin.
    const QByteArray before = readAll(path);
    const QByteArray memoBefore = readAll(QDir(QFileInfo(path).path()).filePath("t.dbt"));
    // Each row has one bad value: 21 characters for 20, 7 digits for 6, a number needing 15
    // characters with its decimals for 12, text that is no number, and a date that does not exist.
    // Each also brings a new memo, so a memo stored before the other fields are checked would show
    // up in the .dbt.
    const QList<QList<QVariant>> bad = {
        {QString(21, u'x'), 1, 1.5, false, QVariant(), QStringLiteral("nová")},
        {QStringLiteral("a"), 1234567, 1.5, false, QVariant(), QStringLiteral("nová")},
        {QStringLiteral("a"), 1, 123456789012.0, false, QVariant(), QStringLiteral("nová")},
        {QStringLiteral("a"), 1, QStringLiteral("xyz"), false, QVariant(), QStringLiteral("nová")},
        {QStringLiteral("a"), 1, 1.5, false, QStringLiteral("31.2.2020"), QStringLiteral("nová")},
    };
    for (const QList<QVariant>& values : bad) {
        EXPECT_THROW(table.updateRecord(0, values), Error);
        EXPECT_THROW(table.appendRecord(values), Error);
    }
    // Compared once, after ten refused writes: five rows, each tried as an update and as an
    // append.
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(readAll(QDir(QFileInfo(path).path()).filePath("t.dbt")), memoBefore);
    // EXPECT_THROW cannot look at the message, so one refusal is caught by hand. The message must
    // name the field at fault.
    try {
        table.updateRecord(0, bad[0]);
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("NAZEV")) << qPrintable(e.message());
    }
}

TEST(DbfWrite, DeleteAndAppendKeepTheFileSound) {
    const QString dir = copyOf("append", {"dbf/dbase_8b.dbf", "dbf/dbase_8b.dbt"});
    const QString path = QDir(dir).filePath("dbase_8b.dbf");
    DbfTable table(path, true);
    // Kept because row numbers skip deleted records: once row 0 is deleted, this record becomes
    // row 0.
    const QString second = table.value(1, 0).toString();
    table.deleteRecord(0);
    EXPECT_EQ(table.recordCount(), 9);
    EXPECT_EQ(table.value(0, 0).toString(), second);
    const qint64 row = table.appendRecord({QStringLiteral("Eleven"), 11, QDate(2026, 12, 15), true,
                                           1.5, QStringLiteral("Nová poznámka")});
    // The returned row counts live records, so it is 9, although the new record is the eleventh in
    // the file.
    EXPECT_EQ(row, 9);

    const QByteArray bytes = readAll(path);
    // The header's count at byte 4 includes records marked as deleted: 10 + 1 = 11.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), 11u);
    // The end-of-file mark has to move behind the appended record.
    EXPECT_EQ(bytes.back(), '\x1A');
    // The first record starts right after the header, and its first byte is the deletion mark. The
    // record is marked, not removed.
    EXPECT_EQ(bytes[table.layout().headerLength], '*');
    const auto reread = openTableFile(path);
    EXPECT_EQ(reread->recordCount(), 10);
    EXPECT_EQ(reread->value(9, 0).toString(), "Eleven");
    EXPECT_EQ(reread->value(9, 5).toString(), QStringLiteral("Nová poznámka"));
    EXPECT_EQ(reread->value(0, 5).toString(), table.value(0, 5).toString()); // old memos intact
}

TEST(DbfWrite, DeletedRecordsReadForAWholePassAsForAFewRows) {
    // Long enough for the marks to be read by two threads, a half each.
    constexpr int Records = 200000;
    const QString path = ShrunkTable::makeDbf(TestEnvironment::freshDir("marks"), Records);
    // Both ends, a lone record in each half, and three in a row across the middle: 99999 ends the
    // first half, 100000 begins the second.
    const std::vector<qint64> deleted = {0, 7, 99999, 100000, 100001, 150001, Records - 1};
    {
        DbfTable table(path, true);
        for (auto it = deleted.rbegin(); it != deleted.rend(); ++it)
            table.deleteRecord(*it); // from the last: the row is still the record
    }
    const DbfTable whole(path, false);
    // Announces a full pass on one object and not on the other, so the two can be compared on the
    // same file.
    whole.willReadAll();
    const DbfTable few(path, false);
    ASSERT_EQ(whole.recordCount(), Records - static_cast<qint64>(deleted.size()));
    EXPECT_EQ(few.recordCount(), whole.recordCount());
    // Rows on both sides of the gaps, where a wrong count of earlier deletions would shift the
    // result.
    for (const qint64 row : {qint64(0), qint64(5), qint64(6), qint64(99990), qint64(99997),
                             qint64(99998), qint64(150000), whole.recordCount() - 1})
        EXPECT_EQ(whole.value(row, 1), few.value(row, 1)) << row;
    // Column 1 holds the record's number, so this checks the mapping itself; two tables could
    // agree on a wrong one. Row 6 is record 8, as 0 and 7 are gone, and row 99997 is record
    // 100002, as five are gone before it.
    EXPECT_EQ(whole.value(0, 1).toLongLong(), 1);
    EXPECT_EQ(whole.value(6, 1).toLongLong(), 8);
    EXPECT_EQ(whole.value(99997, 1).toLongLong(), 100002);
}

TEST(DbfWrite, RefreshTakesInOtherWriters) {
    const QString path = QDir(TestEnvironment::freshDir("refresh")).filePath("t.dbf");
    DbfTable::create(path, {{"A", FieldType::String, 5}}, CodePage::Cp1250);
    // Opened while the table is empty, before the writer adds anything.
    DbfTable reader(path, false);
    DbfTable writer(path, true);
    writer.appendRecord({QStringLiteral("x")});
    writer.appendRecord({QStringLiteral("y")});
    writer.deleteRecord(0);
    // Another object's writes stay unseen until refresh, so rows do not move under a reader.
    EXPECT_EQ(reader.recordCount(), 0);
    reader.refresh();
    // The refresh takes in the deletion mark too: two records in the file, one of them live.
    EXPECT_EQ(reader.recordCount(), 1);
    EXPECT_EQ(reader.value(0, 0).toString(), "y");
    EXPECT_THROW(reader.appendRecord({QStringLiteral("z")}), Error); // read-only
}

TEST(DbfWrite, WaitsForAnotherProgramsRecordLock) {
    const QString path = QDir(TestEnvironment::freshDir("lock")).filePath("t.dbf");
    DbfTable::create(path, {{"A", FieldType::String, 5}}, CodePage::Cp1250);
    DbfTable table(path, true);
    table.appendRecord({QStringLiteral("x")});
    const qint64 offset = table.layout().recordOffset(0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // A real second process is needed: fcntl locks belong to a process and do not conflict within
    // one.
    const pid_t child = fork();
    if (child == 0) { // another program: locks the record for 300 ms
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = offset;
        lock.l_len = table.layout().recordLength;
        // The lock covers exactly one record, from its offset for recordLength bytes.
        fcntl(fd, F_SETLKW, &lock);
        (void)!write(ready[1], "1", 1);
        usleep(300000);
        // Ending the process releases the lock. _exit also skips the exit handlers and stream
        // buffers inherited from the test program.
        _exit(0);
    }
    char c;
    // Blocks until the child reports, so the update below cannot start before the child has tried
    // for its lock.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    QElapsedTimer timer;
    timer.start();
    table.updateRecord(0, {QStringLiteral("y")});
    // Less than the child's 300 ms, because part of its sleep may have passed before the timer
    // starts.
    EXPECT_GE(timer.elapsed(), 200);
    // Collects the child, so no zombie process stays behind.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(openTableFile(path)->value(0, 0).toString(), "y");
}

TEST(DbfWrite, DosCodePagesRoundTrip) {
    struct Case {
        CodePage page;
        char mark;
        QByteArray bytes; // "Čeština" in the page
    };
    // The letter e is written as \x65 because a plain e after \x80 would be taken as one more
    // digit of the hex escape.
    const Case cases[] = {{CodePage::Kamenicky, '\x68', "\x80\x65\xA8tina"},
                          {CodePage::Cp852, '\x64', "\xAC\x65\xE7tina"}};
    for (const Case& c : cases) {
        const QString path =
            QDir(TestEnvironment::freshDir("dos")).filePath(codePageName(c.page) + ".dbf");
        DbfTable::create(path, {{"JAZYK", FieldType::String, 10}}, c.page);
        // The temporary table is gone at the end of this statement, before the file is read below.
        DbfTable(path, true).appendRecord({QStringLiteral("Čeština")});
        const QByteArray bytes = readAll(path);
        // Byte 29 of the header holds the code page mark.
        EXPECT_EQ(bytes[29], c.mark);
        EXPECT_TRUE(bytes.contains(c.bytes));
        const auto table = openTableFile(path);
        // No page is passed when opening, so it has to come from the file.
        EXPECT_EQ(table->codePage(), c.page);
        EXPECT_EQ(table->value(0, 0).toString(), QStringLiteral("Čeština"));
    }
}

} // namespace
