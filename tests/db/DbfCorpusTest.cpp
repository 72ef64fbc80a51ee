// SPDX-License-Identifier: GPL-3.0-or-later
// dBASE variants from other programs: counts, names, values, NULLs, memos, code pages.
#include "db/DbfTable.h"
#include "db/TableInfo.h"
#include "tests/db/TableTestSupport.h"

using namespace TableTest;

namespace {

// Opens dBASE and FoxPro tables of many variants and compares format, counts, field types, values
// and code page with known results. Each of these records holds the expectations for one file, and
// expectVariant opens the file, checks them and then decodes its first rows. The later tests look
// fields up by name and check values whose decoding depends on the field type, such as amounts,
// timestamps, memos and NULLs. Row numbers and counts cover only records not marked as deleted.
struct Variant {
    const char* file;
    const char* format;
    qint64 rows;
    int fields;
    CodePage page;
};

// The checks do not stop at the first mismatch, so one run reports all wrong properties of a file,
// and the trace adds its name to each message. Values are read but not compared; a fault shows as
// a thrown Error. Reading ends after 20 records, so a table of 67 is only sampled and an empty one
// skips the loop.
void expectVariant(const QString& path, const Variant& c) {
    SCOPED_TRACE(c.file);
    const auto table = openTableFile(path);
    EXPECT_EQ(table->formatName(), QString::fromLatin1(c.format));
    EXPECT_EQ(table->recordCount(), c.rows);
    EXPECT_EQ(table->fields().size(), c.fields);
    EXPECT_EQ(table->codePage(), c.page);
    // Every value of the first rows decodes without a fault.
    for (qint64 row = 0; row < std::min<qint64>(table->recordCount(), 20); ++row)
        for (int f = 0; f < table->fields().size(); ++f)
            table->value(row, f);
}

TEST(DbfCorpus, OpensEveryVariantWithItsCountsAndCodePage) {
    // The row counts leave out deleted records: PYACFL.DBF stores 45, of which 30 are deleted, so
    // 15 are expected. Field counts likewise leave out the hidden _NullFlags. The code page may
    // come from a .cpg file or a driver name, and a .cpg that names no page, like the one holding
    // HTML, ends in CP1250.
    const Variant cases[] = {
        {"dbf/dbase_03.dbf", "dBASE III", 14, 31, CodePage::Cp1250},
        {"dbf/dbase_83.dbf", "dBASE III", 67, 15, CodePage::Cp1250},
        {"dbf/dbase_8b.dbf", "dBASE IV", 10, 6, CodePage::Cp1250},
        {"dbf/dBaseIV.dbf", "dBASE IV", 3, 7, CodePage::Cp1252},
        {"dbf/dBaseVII.dbf", "dBASE 7", 3, 12, CodePage::Cp866},    // driver "DB866RU0"
        {"dbf/dbase_8c.dbf", "dBASE 7", 10, 6, CodePage::Cp437},    // driver "DB437US0"
        {"dbf/test_delete.dbf", "dBASE 7", 2, 1, CodePage::Cp1250}, // 1 of 3 deleted
        {"dbf/dBaseVII_ts.dbf", "dBASE 7", 9, 1, CodePage::Cp866},  // 6 of 15 deleted
        {"dbf/xbase_91_cp1250.dbf", "FoxPro", 0, 108, CodePage::Cp1250},
        {"dbf/dbase_31.dbf", "Visual FoxPro", 77, 10, CodePage::Cp1252}, // _NullFlags hidden
        {"dbf/godbase_TEST.DBF", "Visual FoxPro", 2, 16, CodePage::Cp1252},
        {"dbf/cp1251.dbf", "Visual FoxPro", 4, 2, CodePage::Cp1251},
        {"dbf/PYACFL.DBF", "dBASE III", 15, 20, CodePage::Cp1250},           // 30 of 45 deleted
        {"dbf/encoding_88592.dbf", "dBASE III", 18, 3, CodePage::Iso8859_2}, // .cpg "88592"
        {"dbf/htmlcpg.dbf", "dBASE III", 2, 1, CodePage::Cp1250},            // .cpg holds HTML
        {"dbf/polygon.dbf", "dBASE III", 1, 0, CodePage::Cp1250},
        {"dbf/continents_no_header_record_terminator.dbf", "dBASE III", 7, 1, CodePage::Cp1252},
        {"dbf/rooms.dbf", "dBASE III", 42, 2, CodePage::Cp1250},
    };
    for (const Variant& c : cases)
        expectVariant(data(QString::fromLatin1(c.file)), c);
}

// The large tables of the corpus, too big to keep with the tests.
TEST(DbfCorpus, LargeCorpusTablesWithTheirCountsAndCodePage) {
    // Has to come first, so that nothing below uses the corpus path when there is no corpus.
    SKIP_WITHOUT_CORPUS();
    const Variant cases[] = {
        {"dbf/dbase_f5.dbf", "FoxPro", 975, 59, CodePage::Cp1250},
        {"dbf/xbase_1_cp852.dbf", "FoxPro", 41743, 12, CodePage::Cp852},
        {"dbf/dbase_30.dbf", "Visual FoxPro", 34, 145, CodePage::Cp1252},
    };
    for (const Variant& c : cases)
        expectVariant(TestFiles::corpus() + QLatin1Char('/') + QString::fromLatin1(c.file), c);
}

TEST(DbfCorpus, DBase3WithMemoAndExactNumbers) {
    const auto table = openTableFile(data("dbf/dbase_83.dbf"));
    EXPECT_EQ(valueOf(*table, 0, "ID"), QVariant(qint64(87)));
    EXPECT_EQ(table->fields()[fieldIndex(*table, "ID")].type, FieldType::Integer);
    EXPECT_EQ(valueOf(*table, 0, "NAME").toString(), "Assorted Petits Fours");
    EXPECT_TRUE(valueOf(*table, 0, "DESC").toString().startsWith("Our Original assortment"));
    EXPECT_EQ(valueOf(*table, 0, "TAXABLE"), QVariant(true));
    EXPECT_EQ(table->fields()[fieldIndex(*table, "PRICE")].type, FieldType::Float);
    // The C locale fixes the point as decimal separator, so parsing does not depend on the
    // machine's settings. Comparing amounts avoids the rounding of a double.
    EXPECT_EQ(table->amount(1, fieldIndex(*table, "COST")), Amount::parse(u"28.95", QLocale::c()));
    // An amount counts ten-thousandths, so 55100 stands for 5.51.
    EXPECT_EQ(table->amount(0, fieldIndex(*table, "WEIGHT"))->count(), 55100);
    EXPECT_TRUE(table->problems().isEmpty());
}

TEST(DbfCorpus, DBase7BinaryTypes) {
    const auto table = openTableFile(data("dbf/dBaseVII.dbf"));
    EXPECT_EQ(valueOf(*table, 0, "INTEGER"), QVariant(qint64(1)));
    EXPECT_EQ(valueOf(*table, 2, "INTEGER"), QVariant(qint64(3)));
    EXPECT_EQ(table->fields()[fieldIndex(*table, "AUTO_INC")].type, FieldType::AutoInc);
    EXPECT_EQ(valueOf(*table, 0, "LARGE_INT"), QVariant(qint64(4)));
    const QDateTime stamp = valueOf(*table, 1, "DATETIME").toDateTime();
    EXPECT_EQ(stamp.date(), QDate(1970, 1, 1));
    EXPECT_EQ(stamp.time(), QTime(0, 0));
    // A PNG image has these letters in its signature, so finding them shows that the field gives
    // the stored image and not the pointer to it.
    EXPECT_TRUE(valueOf(*table, 1, "IMAGE").toString().contains("PNG"));
    EXPECT_EQ(valueOf(*table, 0, "BLOB").typeId(), QMetaType::QByteArray);
    const auto doubles = openTableFile(data("dbf/bug102.dbf"));
    EXPECT_EQ(valueOf(*doubles, 0, "DataNumber"), QVariant(193786.0));
}

TEST(DbfCorpus, VisualFoxProTypesNullsAndVarchar) {
    const auto table = openTableFile(data("dbf/godbase_TEST.DBF"));
    EXPECT_EQ(valueOf(*table, 0, "PRODUCTID"), QVariant(qint64(1)));
    EXPECT_EQ(table->fields()[0].type, FieldType::AutoInc);
    EXPECT_EQ(valueOf(*table, 0, "PRICE").value<Amount>().count(), 123456);
    EXPECT_EQ(table->amount(1, fieldIndex(*table, "PRICE"))->count(), 123400);
    EXPECT_DOUBLE_EQ(valueOf(*table, 0, "DOUBLE").toDouble(), 78.9);
    // The expected moment is in UTC. QDateTime compares instants, so a value read as local time
    // would match only on machines whose zone has no offset.
    EXPECT_EQ(valueOf(*table, 1, "DATETIME").toDateTime(),
              QDateTime(QDate(2022, 10, 10), QTime(21, 4, 25), Qt::UTC));
    EXPECT_EQ(valueOf(*table, 0, "VAR_NIL").toString(), "Test value with variable length");
    EXPECT_EQ(valueOf(*table, 0, "VAR").toString(), "");
    // Exactly three bytes are expected: the value is cut to its stored length, without the padding
    // that fills the field.
    EXPECT_EQ(valueOf(*table, 1, "VARBIN_NIL").toByteArray(), QByteArray("\xAA\xBB\xCC"));
    EXPECT_EQ(valueOf(*table, 0, "DESC").toString(), "PRODUCT DESCRIPTION");
    // An index of -1 means not found: the column that carries the NULL bits is used for reading
    // but not offered as a field.
    EXPECT_EQ(fieldIndex(*table, "_NullFlags"), -1);

    const auto nulls = openTableFile(data("dbf/issue115.dbf"));
    // NULL is reported as an invalid QVariant, which keeps it apart from zero and from empty text.
    EXPECT_FALSE(valueOf(*nulls, 1, "MASINA").isValid());
    EXPECT_EQ(valueOf(*nulls, 0, "TEL").toString(), "0738178556");
    EXPECT_EQ(valueOf(*nulls, 3, "BLOCAT"), QVariant(qint64(1)));

    const auto calls = openTableFile(data("dbf/calls.dbf")); // memo file calls.FPT
    EXPECT_TRUE(valueOf(*calls, 0, "NOTES").toString().startsWith("Nancy told me"));
    EXPECT_EQ(valueOf(*calls, 3, "CALL_DATE").toDateTime().time(), QTime(16, 10, 0));

    const auto doubles = openTableFile(data("dbf/numbers2.dbf"));
    EXPECT_DOUBLE_EQ(valueOf(*doubles, 7, "DOUBLE1").toDouble(), -143.74);
    EXPECT_DOUBLE_EQ(valueOf(*doubles, 7, "DOUBLE2").toDouble(), -143.74);
    // The same number as in the two double fields, in ten-thousandths: -143.74 times 10000 is
    // -1437400.
    EXPECT_EQ(valueOf(*doubles, 7, "CURRENCY").value<Amount>().count(), -1437400);
}

TEST(DbfCorpus, DeletedRecordsAreHidden) {
    const auto table = openTableFile(data("dbf/test_delete.dbf"));
    EXPECT_EQ(table->value(0, 0).toString(), "john");
    EXPECT_EQ(table->value(1, 0).toString(), "suzy");
    // Two of the three stored records are live, with indexes 0 and 1. Index 2 must raise an error
    // and not reach the deleted record.
    EXPECT_THROW(table->value(2, 0), Error);
    const auto memo = openTableFile(data("dbf/memotest.dbf"));
    EXPECT_EQ(memo->value(1, 2).toString(), "Bob memo");
}

TEST(DbfCorpus, CzechTextByCodePageMarks) {
    const auto sidecar = openTableFile(data("dbf/codepage.dbf")); // .cpg "ANSI 1250"
    EXPECT_EQ(sidecar->value(1, 0).toString(), QStringLiteral("Hněvošický háj"));
    const auto unmarked = openTableFile(data("dbf/encoding_1250.dbf"));
    // These ten letters are the bytes 0xC0 to 0xC9 in CP1250. Read as CP1252 they would begin with
    // À, so the text proves which page was used.
    EXPECT_TRUE(unmarked->value(1, 1).toString().contains(QStringLiteral("ŔÁÂĂÄĹĆÇČÉ")));
    // The user's choice of code page wins over the mark.
    const auto utf8 = openTableFile(data("dbf/htmlcpg.dbf"));
    // The page is changed on an open table, so text has to be decoded when a value is read, with
    // the page in force at that time.
    utf8->setCodePage(CodePage::Utf8);
    EXPECT_EQ(utf8->value(1, 0).toString(), QStringLiteral("Hněvošický háj"));
}

TEST(DbfCorpus, DescribesATable) {
    const auto table = openTableFile(data("dbf/dbase_8b.dbf"));
    const QStringList lines = TableInfo::describe(*table);
    EXPECT_TRUE(lines.contains(QStringLiteral("Formát: dBASE IV")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Verze: 0x8b")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Počet vět: 10")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Kódová stránka: cp1250")));
    // A field line holds name, type, length and decimals, separated by tabs. QStringList::contains
    // matches whole entries, so a changed separator fails too.
    EXPECT_TRUE(lines.contains(QStringLiteral("FLOAT\tF Float\t20\t18")));
    EXPECT_TRUE(lines.contains(QStringLiteral("MEMO\tM Memo\t10\t0")));
}

TEST(DbfCorpus, DisplayWidthsSuitTheType) {
    const auto table = openTableFile(data("dbf/dBaseVII.dbf"));
    const auto width = [&](const char* name) {
        return table->fields()[fieldIndex(*table, QString::fromLatin1(name))].displayWidth;
    };
    EXPECT_EQ(width("NAME"), 20);
    EXPECT_EQ(width("BIRTHDAY"), 10);
    EXPECT_EQ(width("MONEY"), 20);
    EXPECT_EQ(width("IS_MAN"), 5);
    // 19 is the length of 1970-01-01 00:00:00, and the 10 expected for BIRTHDAY is that of the
    // date part alone.
    EXPECT_EQ(width("DATETIME"), 19);
}

} // namespace
