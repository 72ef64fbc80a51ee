// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliApplication.h"
#include "cli/CsvWriter.h"
#include "support/IniFile.h"
#include "tests/db/sql/SqlTestTables.h"
#include "tests/testsupport/TestFiles.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace SqlTest;

// One in-process run of the program.
struct CliRun {
    // Starts at -1, so a result that was never filled in cannot pass for the 0, 1 or 2 the tests
    // expect.
    int status = -1;
    QString out;
    QString err;
};

// Runs the program inside the test process. Both streams write into the strings of the result
// itself, so they are flushed before it is returned.
CliRun run(const QStringList& arguments) {
    CliRun result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.status = CliApplication().run(arguments, out, err);
    out.flush();
    err.flush();
    return result;
}

class CliTest : public ::testing::Test {
protected:
    // Runs before each test, so the update in ExecPrintsTheChangedRows cannot alter the credits
    // that QueryWritesCsv expects.
    void SetUp() override {
        m_dir = TestEnvironment::freshDir(QStringLiteral("cli"));
        m_global = TestEnvironment::freshDir(QStringLiteral("cli-global"));
        // The GLOBAL alias points at a directory of the test's own; ExitStatusAndMessages looks
        // for the logs of failed statements there.
        IniFile(QStringLiteral("Aliasy.ini"))
            .writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"), m_global);
        makeCustomers(m_dir);
    }
    // Given to the query and exec commands as their directory argument.
    QString m_dir;
    QString m_global;
};

TEST(CsvWriterTest, ValuesInTheirPlainForm) {
    struct Case {
        DatasetField field;
        QVariant value;
        const char* expected;
    };
    // The two fields differ in type and in decimals, the last number: two decimals pad 1234567.5
    // to 1234567.50, while 0.125 in the plain field keeps its own digits.
    const DatasetField plainField{QStringLiteral("X"), FieldType::String, 10, 10, 0};
    const DatasetField twoDecimals{QStringLiteral("X"), FieldType::Float, 10, 10, 2};
    // The form follows the type held in the QVariant: plainField is a String field, yet dates,
    // times, booleans and numbers each get their own form. A comma, a quote or a line break puts
    // the value in quotes, with inner quotes doubled and the line break kept as it is. An Amount
    // counts ten-thousandths, so -12345 is written as -1.2345. Bytes become lowercase hex.
    const Case cases[] = {
        {plainField, QVariant(), ""},
        {plainField, QStringLiteral("a,b"), "\"a,b\""},
        {plainField, QStringLiteral("řekl \"ne\"\r\nkonec"), "\"řekl \"\"ne\"\"\r\nkonec\""},
        {plainField, QVariant::fromValue<qint64>(-1234567), "-1234567"},
        {twoDecimals, 1234567.5, "1234567.50"},
        {plainField, 0.125, "0.125"},
        {plainField, QVariant::fromValue(Amount::fromCount(-12345)), "-1.2345"},
        {plainField, true, "T"},
        {plainField, false, "F"},
        {plainField, QDate(2026, 7, 1), "2026-07-01"},
        {plainField, QTime(8, 5, 3), "08:05:03"},
        {plainField, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)), "1999-12-31 23:59:58"},
        {plainField, QByteArray("\x01\xff", 2), "01ff"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvWriter::field(c.field, c.value), QString::fromUtf8(c.expected))
            << QString::fromUtf8(c.expected).toStdString();
}

// The order is the Czech one, where "ch" sorts after "h": Chalupa follows Hruška. Hruška has no
// credit, so the comparison made from it has no value either, rather than 0. The header is quoted
// by the same rule as the values, since its alias holds a comma.
TEST_F(CliTest, QueryWritesCsv) {
    const CliRun r =
        run({QStringLiteral("query"), m_dir,
             QStringLiteral("select ID, JMENO, KREDIT, KREDIT > 50 as \"velký, kredit\" "
                            "from zak.dbf order by JMENO")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, QStringLiteral("ID,JMENO,KREDIT,\"velký, kredit\"\n"
                                    "2,Čermák,20.00,0\n"
                                    "4,Hruška,,\n"
                                    "3,Chalupa,7.25,0\n"
                                    "1,Novák,100.50,1\n"));
    EXPECT_TRUE(r.err.isEmpty());
}

TEST_F(CliTest, ExecPrintsTheChangedRows) {
    const CliRun r = run({QStringLiteral("exec"), m_dir,
                          QStringLiteral("update zak set KREDIT = 0 where MESTO = 'Praha'")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, QStringLiteral("2\n"));
    // A second run reads the table again, so the sum shows that the change reached the file. The
    // credits were 20.00, 7.25 and 100.50, one being null; with Čermák's 20.00 set to 0, 107.75 is
    // left. The other changed row is Hruška's, whose null became 0 and adds nothing.
    EXPECT_EQ(
        run({QStringLiteral("query"), m_dir, QStringLiteral("select sum(KREDIT) from zak")}).out,
        QStringLiteral("sum(KREDIT)\n107.75\n"));
}

// Each -p takes one name=value pair, the name without its colon. The text "1" given for od still
// compares with ID as a number: Chalupa, with ID 3, is found.
TEST_F(CliTest, ParametersAreGivenAsText) {
    const CliRun r = run({QStringLiteral("query"), m_dir,
                          QStringLiteral("select JMENO from zak where MESTO = :m and ID > :od"),
                          QStringLiteral("-p"), QStringLiteral("m=Brno"), QStringLiteral("-p"),
                          QStringLiteral("od=1")});
    EXPECT_EQ(r.status, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, QStringLiteral("JMENO\nChalupa\n"));
    // A name the statement does not use is an error that names it, not a value silently dropped.
    EXPECT_EQ(run({QStringLiteral("query"), m_dir, QStringLiteral("select :a"),
                   QStringLiteral("-p"), QStringLiteral("b=1")})
                  .err,
              QStringLiteral("Parametr 'b' nebyl nalezen.\n"));
    // Without a name before the equals sign the argument itself is malformed, hence 2, the status
    // of a wrong command line.
    EXPECT_EQ(run({QStringLiteral("query"), m_dir, QStringLiteral("select :a"),
                   QStringLiteral("-p"), QStringLiteral("=1")})
                  .status,
              2);
}

// Status 2 means the command line was wrong, 1 that a well-formed command failed, and 0 is also
// what --help and --version give.
TEST_F(CliTest, ExitStatusAndMessages) {
    struct Case {
        QStringList arguments;
        int status;
        const char* errStart;
    };
    const Case cases[] = {
        {{}, 2, "Použití: datoskop-cli"},
        {{QStringLiteral("nic")}, 2, "Neznámý příkaz: nic"},
        {{QStringLiteral("query"), m_dir}, 2, "Použití: datoskop-cli"},
        {{QStringLiteral("info")}, 2, "Použití: datoskop-cli"},
        {{QStringLiteral("query"), m_dir + "/chybi", QStringLiteral("select 1")}, 1, "Adresář "},
        {{QStringLiteral("query"), m_dir, QStringLiteral("select * from nic.dbf")},
         1,
         "no such table: nic.dbf"},
        {{QStringLiteral("exec"), m_dir, QStringLiteral("attach 'x' as y")},
         1,
         "Konzole pracuje jen s tabulkami"},
        {{QStringLiteral("info"), m_dir + "/nic.dbf"}, 1, ""},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << qPrintable(c.arguments.join(' '));
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.errStart)) && !r.err.isEmpty())
            << qPrintable(r.err);
    }
    // Help and version were asked for, so their text goes to the standard output; the usage shown
    // after a wrong command line goes to the error output.
    const CliRun help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--version")));
    const CliRun version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("datoskop-cli ")));
    EXPECT_TRUE(version.out.contains(QStringLiteral("GPL-3.0-or-later")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("query ADRESÁŘ \"SQL\" [-p PARAMETR=HODNOTA]")));
    // Failed statements are logged as in the program.
    const QString month = QDate::currentDate().toString(QStringLiteral("MMyy"));
    // These rely on the failing query and exec cases above having run first. The month is part of
    // the name: in July 2026 it would be SQL_Open0726.log.
    EXPECT_TRUE(QFile::exists(m_global + "/log/SQL_Open" + month + ".log"));
    EXPECT_TRUE(QFile::exists(m_global + "/log/SQL_Exec" + month + ".log"));
}

// Reads tables kept with the tests instead of the customers made in SetUp, and only with info and
// select, so the files stay unchanged.
TEST_F(CliTest, RealFilesMatchWhatTheyHold) {
    const QString corpus = TestFiles::data(QStringLiteral("dbf"));
    const CliRun info = run({QStringLiteral("info"), corpus + "/dbase_31.dbf"});
    EXPECT_EQ(info.status, 0);
    EXPECT_TRUE(info.out.contains(QStringLiteral("Počet vět: 77"))) << qPrintable(info.out);
    EXPECT_TRUE(info.out.contains(QStringLiteral("UNITPRICE\tY Currency\t8\t4")));
    // Northwind's products, checked by hand against the file's bytes.
    const CliRun query = run({QStringLiteral("query"), corpus,
                              QStringLiteral("select PRODUCTID, PRODUCTNAM, UNITPRICE, DISCONTINU "
                                             "from dbase_31.dbf where PRODUCTID in (1, 5) "
                                             "order by PRODUCTID")});
    EXPECT_EQ(query.status, 0) << qPrintable(query.err);
    // A currency value is written without padding, 18 and not 18.00, unlike KREDIT in
    // QueryWritesCsv. A logical field gives T or F, whereas the comparison there gave 1 or 0. An
    // apostrophe needs no quotes.
    EXPECT_EQ(query.out, QStringLiteral("PRODUCTID,PRODUCTNAM,UNITPRICE,DISCONTINU\n"
                                        "1,Chai,18,F\n"
                                        "5,Chef Anton's Gumbo Mix,21.35,T\n"));
    // substr counts characters, so nine accented letters come back whole, decoded from the table's
    // code page.
    const CliRun czech = run({QStringLiteral("query"), corpus,
                              QStringLiteral("select encoding, substr(data, 1, 9) as d "
                                             "from encoding_1250 where id = 14")});
    EXPECT_EQ(czech.out, QStringLiteral("encoding,d\nANSI-1250,ŔÁÂĂÄĹĆÇČ\n"))
        << qPrintable(czech.err);
    const CliRun broken =
        run({QStringLiteral("query"), corpus, QStringLiteral("select * from bad.dbf")});
    // A table that cannot be read must end in an error naming the file, not in partial output with
    // status 0.
    EXPECT_EQ(broken.status, 1);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("bad.dbf"))) << qPrintable(broken.err);
}

} // namespace
