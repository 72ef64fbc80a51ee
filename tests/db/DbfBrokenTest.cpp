// SPDX-License-Identifier: GPL-3.0-or-later
// Broken dBASE files: a clear error naming the file, or what can be read safely.
#include "db/DbfTable.h"
#include "tests/db/TableTestSupport.h"

#include <QtEndian>

#include <functional>

using namespace TableTest;

namespace {

/// A sound two-record table with a memo, made for each case.
QString soundTable(const QString& dirName) {
    const QString path = QDir(TestEnvironment::freshDir(dirName)).filePath("kniha.dbf");
    DbfTable::create(path,
                     {{"NAZEV", FieldType::String, 12},
                      {"CENA", FieldType::Float, 10, 2},
                      {"POZN", FieldType::Memo}},
                     CodePage::Cp1250);
    DbfTable table(path, true);
    table.appendRecord({QStringLiteral("Žluťoučký"), 12.5, QStringLiteral("první")});
    table.appendRecord({QStringLiteral("kůň"), 3, QStringLiteral("druhá")});
    return path;
}

void setU16(QByteArray& bytes, int at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}

TEST(DbfBroken, DamagedHeadersGiveAClearError) {
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* fault;
    };
    const Case cases[] = {
        {"truncated", [](QByteArray& b) { b.truncate(20); }, "není tabulka"},
        {"header past the file", [](QByteArray& b) { setU16(b, 8, 60000); }, "délka hlavičky"},
        {"zero record length", [](QByteArray& b) { setU16(b, 10, 0); }, "není tabulka"},
        {"field past the record",
         [](QByteArray& b) {
             setU16(b, 10, 5);
             b.append("xy"); // the size confirms neither the fields nor the header
         },
         "za koncem věty"},
        {"binary field of a wrong length", [](QByteArray& b) { b[32 + 11] = 'I'; },
         "má délku 12 místo 4"},
        {"no fields", [](QByteArray& b) { b[32] = '\0'; }, "žádná pole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = soundTable(QString::fromLatin1(c.name));
        QByteArray bytes = readAll(path);
        c.damage(bytes);
        writeAll(path, bytes);
        const QString message = openError(path);
        EXPECT_TRUE(message.contains("kniha.dbf")) << qPrintable(message);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.fault))) << qPrintable(message);
    }
    EXPECT_TRUE(openError(data("dbf/bad.dbf")).contains("bad.dbf"));
    EXPECT_TRUE(openError(data("dbf/dbase_02.dbf")).contains("dBASE II"));
}

// A header whose record length is one byte short of its fields, in a file whose size
// confirms the fields: the records are read as the fields frame them, and info says so.
TEST(DbfBroken, AMisframedRecordLengthIsReadAsTheFieldsAndTheFileSizeAgree) {
    const QString path = soundTable("misframed");
    QByteArray bytes = readAll(path);
    setU16(bytes, 10, 32); // the fields need 33 bytes
    writeAll(path, bytes);
    const auto table = openTableFile(path);
    ASSERT_EQ(table->recordCount(), 2);
    EXPECT_EQ(table->value(1, 0).toString(), QStringLiteral("kůň"));
    EXPECT_EQ(table->value(1, 1).toDouble(), 3.0);
    EXPECT_EQ(table->value(1, 2).toString(), QStringLiteral("druhá"));
    EXPECT_TRUE(table->problems().join('\n').contains("délku věty 32"))
        << qPrintable(table->problems().join('\n'));

    // A real file of a GIS library's tests, framed the same way (1016 declared, 1017 read).
    const auto stations = openTableFile(data("dbf/stations_with_deleted.dbf"));
    ASSERT_EQ(stations->recordCount(), 5);
    const QStringList last{"Metro Center", "#ff0000", "rail-metro", "red"};
    for (int field = 0; field < 4; ++field)
        EXPECT_EQ(stations->value(4, field).toString(), last[field]);
    EXPECT_TRUE(stations->problems().join('\n').contains("1017"));
}

TEST(DbfBroken, ReadsTheRecordsReallyPresent) {
    const auto table = openTableFile(data("dbf/dbase_8b_incorrect_record_count.dbf"));
    EXPECT_EQ(table->recordCount(), 10);
    EXPECT_EQ(table->value(9, 0).toString(), "Ten records stored in this database");
    EXPECT_TRUE(table->problems().join('\n').contains("15 vět"));

    const QString path = soundTable("cut record");
    QByteArray bytes = readAll(path);
    bytes.chop(5); // the end-of-file mark and part of the last record
    writeAll(path, bytes);
    EXPECT_EQ(openTableFile(path)->recordCount(), 1);
}

TEST(DbfBroken, MemoFaultsReadAsNull) {
    const auto missing = openTableFile(data("dbf/dbase_83_missing_memo.dbf"));
    EXPECT_FALSE(valueOf(*missing, 0, "DESC").isValid());
    EXPECT_EQ(valueOf(*missing, 0, "NAME").toString(), "Assorted Petits Fours");
    EXPECT_TRUE(missing->problems().join('\n').contains("dbase_83_missing_memo.dbt"));

    const QString path = soundTable("memo pointer");
    QByteArray bytes = readAll(path);
    const int memoAt = 32 * 4 + 1 + 1 + 12 + 10; // header, deletion flag, NAZEV, CENA
    bytes.replace(memoAt, 10, "0000099999");
    writeAll(path, bytes);
    const auto table = openTableFile(path);
    EXPECT_FALSE(table->value(0, 2).isValid());
    EXPECT_EQ(table->value(1, 2).toString(), QStringLiteral("druhá"));
    EXPECT_TRUE(table->problems().join('\n').contains("99999"));
}

TEST(DbfBroken, NoPrefixOfATableCrashesTheReader) {
    // Every cut of real files: either an error or values read within the bytes present.
    for (const char* name : {"dbf/dbase_8b.dbf", "dbf/godbase_TEST.DBF", "dbf/dBaseVII.dbf"}) {
        const QByteArray whole = readAll(data(QString::fromLatin1(name)));
        const QString dir = copyOf(QStringLiteral("prefix"), {});
        const QString path = QDir(dir).filePath("cut.dbf");
        for (qsizetype size = 0; size < whole.size(); size += 11) {
            writeAll(path, whole.first(size));
            try {
                const auto table = openTableFile(path);
                for (qint64 row = 0; row < table->recordCount(); ++row)
                    for (int f = 0; f < table->fields().size(); ++f)
                        table->value(row, f);
            } catch (const Error& e) {
                EXPECT_TRUE(e.message().contains("cut.dbf")) << qPrintable(e.message());
            }
        }
    }
}

TEST(DbfBroken, OtherFilesAreNoTables) {
    const QString path = QDir(TestEnvironment::freshDir("text")).filePath("zprava.dbf");
    writeAll(path, "Tohle není tabulka, jen text v souboru s příponou dbf.");
    EXPECT_TRUE(openError(path).contains(QStringLiteral("zprava.dbf není tabulka")));
    EXPECT_TRUE(openError(path + "x").contains("nelze otevřít"));
}

} // namespace
