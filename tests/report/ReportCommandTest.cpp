// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ReportCommand.h"
#include "cli/CliApplication.h"

#include "sheet/TF1Book.h"
#include "support/IniFile.h"
#include "tests/db/sql/SqlTestTables.h"
#include "tests/testsupport/LibreOffice.h"
#include "tests/testsupport/PdfText.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace SqlTest;

// Runs the report command of the command-line program in-process and examines its exit status, its
// error text and the files it leaves. SetUp prepares a customer table, an output directory and the
// GLOBAL alias for templates. Most tests call report(), which goes through CliApplication with the
// full argument list, while execute() works on a ReportCommand built by the test. The outputs are
// then read back by other means: as a workbook, bytes, PDF text or LibreOffice's conversion.
// Status 0 means written, 1 a failed run and 2 wrong usage.
struct Beh {
    int status = -1;
    QString err;
};

/// datoskop-cli report, run in-process.
class ReportCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = TestEnvironment::freshDir(QStringLiteral("data"));
        m_out = TestEnvironment::freshDir(QStringLiteral("out"));
        m_global = TestEnvironment::freshDir(QStringLiteral("global"));
        IniFile(QStringLiteral("Aliasy.ini"))
            .writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"), m_global);
        makeCustomers(m_dir);
    }
    // The arguments are put together as a user would type them: the command's name, the data
    // directory, the SQL and then the options. Standard output is collected but dropped, as the
    // tests look at the errors and the files.
    Beh report(const QStringList& options, const QString& sql = Sql) {
        Beh result;
        QString out;
        QTextStream outStream(&out);
        QTextStream errStream(&result.err);
        result.status = CliApplication().run(
            QStringList{QStringLiteral("report"), m_dir, sql} + options, outStream, errStream);
        errStream.flush();
        return result;
    }
    // Calls the command object itself, so the arguments start at the data directory, without the
    // word "report". The caller builds the object and so decides whether it believes it writes to
    // a terminal.
    Beh execute(ReportCommand& command, const QStringList& options) {
        Beh result;
        QString out;
        QTextStream outStream(&out);
        QTextStream errStream(&result.err);
        result.status = command.execute(QStringList{m_dir, Sql} + options, outStream, errStream);
        errStream.flush();
        return result;
    }
    static inline const QString Sql = QStringLiteral("select * from ZAK.DBF order by ID");
    QString m_dir;
    QString m_out;
    QString m_global;
};

TEST_F(ReportCommandTest, XlsAndXlsxHoldTheReportAsTheViewerShowsIt) {
    // Both formats go through the same checks, so they must keep the same cells, formulas and
    // sheet settings.
    for (const char* name : {"r.xls", "r.xlsx"}) {
        SCOPED_TRACE(name);
        const QString path = m_out + u'/' + QLatin1String(name);
        const Beh run =
            report({QStringLiteral("-o"), path, QStringLiteral("--title"),
                    QStringLiteral("Zákazníci"), QStringLiteral("--note"), QStringLiteral("vše")});
        ASSERT_EQ(run.status, 0) << qPrintable(run.err);
        TF1Book book;
        int type = 0;
        book.LoadFile(path, type);
        EXPECT_EQ(book.CellText(2, 1), QStringLiteral("Sestava    : Zákazníci"));
        EXPECT_EQ(book.CellText(3, 1), QStringLiteral("Poznámka: vše"));
        EXPECT_EQ(book.CellText(5, 2), QStringLiteral("JMENO"));
        EXPECT_EQ(book.CellText(7, 2), QStringLiteral("Čermák"));
        EXPECT_EQ(book.CellText(10, 1), QStringLiteral("Suma"));
        // The four customers take rows 6 to 9, so the total in row 10 covers D6:D9. The next check
        // reads its computed value, which must be in the loaded book as well as the formula.
        EXPECT_EQ(book.CellFormula(10, 4), QStringLiteral("SUM(D6:D9)"));
        EXPECT_DOUBLE_EQ(book.CellNumber(10, 4), 127.75);
        EXPECT_TRUE(book.EnableProtection());
        EXPECT_FALSE(book.ShowGridLines());
    }
}

TEST_F(ReportCommandTest, ASpreadsheetProgramReadsTheXlsWithItsTotal) {
    if (!LibreOffice::available())
        GTEST_SKIP() << "soffice is not installed";
    const QString path = m_out + QStringLiteral("/lo.xls");
    ASSERT_EQ(report({QStringLiteral("-o"), path}).status, 0);
    // The numbers are the filter's options: character codes 44 for a comma between fields and 34
    // for a double quote around text, then the character set.
    ASSERT_TRUE(LibreOffice::convert(
        {path}, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), m_out)); // UTF-8
    QFile csv(m_out + QStringLiteral("/lo.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Počet vět   : 4"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Chalupa")));
    // The decimal mark depends on the locale that the converter runs in, so both forms are
    // accepted.
    EXPECT_TRUE(text.contains(QStringLiteral("127.75")) || text.contains(QStringLiteral("127,75")))
        << qPrintable(text);
}

TEST_F(ReportCommandTest, TextAndSpoolFiles) {
    const QString txt = m_out + QStringLiteral("/r.txt");
    ASSERT_EQ(report({QStringLiteral("-o"), txt}).status, 0);
    QFile text(txt);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray bytes = text.readAll();
    // The literal is split because a hex escape takes in all hex digits that follow: the "e" after
    // \xe8 would otherwise become part of the number.
    EXPECT_TRUE(bytes.contains("Po\xe8"
                               "et v\xect   : 4")); // CP1250
    EXPECT_TRUE(bytes.contains("Suma"));

    const QString spool = m_out + QStringLiteral("/spool.txt");
    // The spool is asked for without diacritics, in condensed type and with a form feed after the
    // text; the checks below look for a trace of the codes and of the form feed.
    ASSERT_EQ(
        report({QStringLiteral("--spool"), spool, QStringLiteral("--codepage"), QStringLiteral("0"),
                QStringLiteral("--condensed"), QStringLiteral("--ff-after")})
            .status,
        0);
    QFile printed(spool);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray codes = printed.readAll();
    EXPECT_TRUE(codes.startsWith("\x1b"));          // opened by printer codes
    EXPECT_TRUE(codes.contains("Pocet vet   : 4")); // no diacritics
    EXPECT_TRUE(codes.contains('\f'));
}

TEST_F(ReportCommandTest, TextPrintGoesToThePortWithTheSpoolsBytes) {
    const QString temp = TestEnvironment::freshDir(QStringLiteral("temp"));
    // The Temp alias decides where the spool file Kov_Tisk.txt is put, so the test can find it and
    // compare it with what reached the port.
    IniFile(QStringLiteral("Aliasy.ini"))
        .writeString(QStringLiteral("Aliasy"), QStringLiteral("Temp"), temp);
    // An ordinary file takes the place of the printer port, so the bytes sent to it can be read
    // back.
    const QString port = m_out + QStringLiteral("/lpt.prn");
    const Beh run = report({QStringLiteral("--print-text"), port, QStringLiteral("--cpi"),
                            QStringLiteral("2"), QStringLiteral("--ff-before")});
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    QFile spool(temp + QStringLiteral("/Kov_Tisk.txt"));
    QFile printed(port);
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly) && printed.open(QIODevice::ReadOnly));
    const QByteArray bytes = printed.readAll();
    EXPECT_EQ(bytes, spool.readAll());
    // The form feed asked for by --ff-before comes first and the code ESC M, for the chosen CPI,
    // follows it. In the other order the page would be thrown after the type was set.
    EXPECT_TRUE(bytes.startsWith("\x0C\x1BM"));
    EXPECT_TRUE(bytes.contains("Pocet vet   : 4"));

    // The directory "no" does not exist, so the port cannot be opened. The arguments are correct,
    // hence status 1 and not 2.
    const Beh refused = report({QStringLiteral("--print-text"), m_out + QStringLiteral("/no/lpt")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("nelze otevřít"))) << qPrintable(refused.err);
}

TEST_F(ReportCommandTest, UsageErrorsAndFailures) {
    const QString file = m_out + QStringLiteral("/x.xls");
    // In order: no output at all, two outputs at once in two combinations, a CPI outside the
    // choices, an option without its value, an unknown option, and a file type that cannot be
    // written.
    const QList<QStringList> usage{
        {},
        {QStringLiteral("-o"), file, QStringLiteral("--spool"), file},
        {QStringLiteral("--print-text"), file, QStringLiteral("--spool"), file},
        {QStringLiteral("--spool"), file, QStringLiteral("--cpi"), QStringLiteral("3")},
        {QStringLiteral("-o")},
        {QStringLiteral("-o"), file, QStringLiteral("--bogus")},
        {QStringLiteral("-o"), m_out + QStringLiteral("/x.ods")},
    };
    for (const QStringList& options : usage)
        EXPECT_EQ(report(options).status, 2) << qPrintable(options.join(u' '));

    const Beh failed =
        report({QStringLiteral("-o"), file}, QStringLiteral("select * from nic.dbf"));
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, QStringLiteral("no such table: nic.dbf\n"));
    // The usage cases above name the same file, so this also shows that none of them created it.
    EXPECT_FALSE(QFile::exists(file));
    const Beh unwritable = report({QStringLiteral("-o"), m_out + QStringLiteral("/no/dir/x.xls")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_FALSE(unwritable.err.isEmpty());
}

TEST_F(ReportCommandTest, PrintedToPdfWithThePageSetUpOfTheCommandLine) {
    const QString pdf = m_out + QStringLiteral("/r.pdf");
    // The header and footer use the spreadsheet codes: &L, &C and &R choose the left, middle or
    // right part, &P is the page, &N the number of pages and &A the sheet's name. The margins
    // begin with the top and the left one.
    const Beh run =
        report({QStringLiteral("-o"), pdf, QStringLiteral("--header"),
                QStringLiteral("&LZákazníci&RStrana &P z &N"), QStringLiteral("--footer"),
                QStringLiteral("&C&A"), QStringLiteral("--landscape"), QStringLiteral("--margins"),
                QStringLiteral("40,50,25,25")});
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    const auto pages = readPdf(pdf);
    if (!pages)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(pages->size(), 1u);
    const PdfPage& page = pages->front();
    EXPECT_GT(page.width, page.height); // landscape
    // Header at the left and right margins, the sheet's name in the footer.
    const PdfWord* title = page.find(QStringLiteral("Zákazníci"));
    ASSERT_TRUE(title && page.find(QStringLiteral("Strana")) && page.find(QStringLiteral("List1")));
    // PDF positions are in points, 72 to the inch. The left margin of 50 mm at 25 to the inch is 2
    // inches, so the title starts near 144 points.
    EXPECT_NEAR(title->box.left(), 50 / 25.0 * 72, 3);
    EXPECT_TRUE(page.text().contains(QStringLiteral("Strana 1 z 1")));
    // The footer has to lie within the last inch of the page, measured from the top.
    EXPECT_GT(page.find(QStringLiteral("List1"))->box.top(), page.height - 72);
    // The cells from the top left margin: 40 mm and 50 mm at 25 to the inch.
    ASSERT_TRUE(page.find(QStringLiteral("Čermák")));
    const PdfWord* first = page.find(QStringLiteral("Sestava"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->box.left(), 2 * 72, 4);
    // The top margin of 40 mm is 1.6 inches, or 115.2 points. The text must start below that, but
    // by less than 30 points, which leaves room for one empty row and not for a shifted table.
    EXPECT_GT(first->box.top(), 1.6 * 72); // on row 2, under the empty row 1
    EXPECT_LT(first->box.top(), 1.6 * 72 + 30);

    // The scale makes the columns wider than the page: more pages.
    ASSERT_EQ(report({QStringLiteral("-o"), pdf, QStringLiteral("--scale"), QStringLiteral("400")})
                  .status,
              0);
    EXPECT_GT(readPdf(pdf)->size(), 1u);

    // The page set-up goes into a spreadsheet file too.
    const QString xls = m_out + QStringLiteral("/r.xls");
    ASSERT_EQ(report({QStringLiteral("-o"), xls, QStringLiteral("--header"), QString(),
                      QStringLiteral("--margins"), QStringLiteral("13,19,25,19")})
                  .status,
              0);
    TF1Book book;
    int type = 0;
    book.LoadFile(xls, type);
    EXPECT_EQ(book.PrintHeader(), QStringLiteral(" ")); // empty is one space, as the dialog
    // The first margin given is the top one: 13 / 25 = 0.52 inch.
    EXPECT_DOUBLE_EQ(book.PrintTopMargin(), 0.52);
}

TEST_F(ReportCommandTest, PageSetUpTheDialogWouldRefuseIsWrongUsage) {
    const QString pdf = m_out + QStringLiteral("/bad.pdf");
    // Each case pairs options with the start of the expected message. The scale is tried just
    // outside both limits and as a word, the margins with a fraction and with one value too few,
    // which brings up the usage text.
    const struct {
        QStringList options;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--scale"), QStringLiteral("9")}, "Povolené rozmezí je 10 - 400"},
        {{QStringLiteral("--scale"), QStringLiteral("401")}, "Povolené rozmezí je 10 - 400"},
        {{QStringLiteral("--scale"), QStringLiteral("sto")}, "'sto' není platné číslo"},
        {{QStringLiteral("--margins"), QStringLiteral("10,10,1.5,10")}, "'1.5' není platné číslo"},
        {{QStringLiteral("--margins"), QStringLiteral("10,10,10")}, "Použití"},
    };
    for (const auto& c : cases) {
        const Beh run = report(QStringList{QStringLiteral("-o"), pdf} + c.options);
        EXPECT_EQ(run.status, 2) << qPrintable(c.options.join(u' '));
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.message))) << qPrintable(run.err);
    }
    // This has to come before the next run, which writes to the same path. Here it shows that no
    // refused run left a file behind.
    EXPECT_FALSE(QFile::exists(pdf));
    // The lowest allowed scale is accepted, so the limit itself belongs to the range.
    EXPECT_EQ(
        report({QStringLiteral("-o"), pdf, QStringLiteral("--scale"), QStringLiteral("10")}).status,
        0);
}

TEST_F(ReportCommandTest, ATemplateIsAppliedBeforeWriting) {
    // Templates of the report "ZuzAdeda-" + title, as viewers leave them.
    IniFile ini(m_global + QStringLiteral("/ini/ZuzAdeda-Zak.ini"));
    // The section named after the report lists its templates, and the "+" marks the one used when
    // no name is given. Each template's settings are in a section of their own, the report's name
    // followed by the template's.
    ini.writeSection(QStringLiteral("ZuzAdeda-Zak"),
                     {{QStringLiteral("Původní"), QStringLiteral("-")},
                      {QStringLiteral("Úzká"), QStringLiteral("+")},
                      {QStringLiteral("Tisk"), QStringLiteral("-")}});
    // Besides its header this template sets column widths, and its second entry is the one that
    // leaves column 2 hidden in the check below.
    ini.writeSection(QStringLiteral("ZuzAdeda-Zak-Úzká"),
                     {{QStringLiteral("HlavSestavy"), QStringLiteral("Úzká hlava")},
                      {QStringLiteral("SirkaSloupcu"), QStringLiteral("4000,E,")}});
    ini.writeSection(QStringLiteral("ZuzAdeda-Zak-Tisk"),
                     {{QStringLiteral("HlavSestavy"), QStringLiteral("Tisková")},
                      {QStringLiteral("KondenzTisk"), QStringLiteral("1")},
                      {QStringLiteral("StranaPoTisk"), QStringLiteral("1")}});
    const QStringList title{QStringLiteral("--title"), QStringLiteral("Zak")};
    const QString path = m_out + QStringLiteral("/t.xls");
    const struct {
        QStringList options;
        const char* header;
    } cases[] = {
        {{QStringLiteral("--template"), QStringLiteral("tisk")}, "Tisková"}, // case-blind
        {{QStringLiteral("--template")}, "Úzká hlava"},                      // the default
        {{QStringLiteral("--template"), QStringLiteral("Původní")}, ""},
    };
    for (const auto& c : cases) {
        // The case's options go last, so the bare --template has no word after it that could be
        // read as a name.
        const Beh run = report(QStringList{QStringLiteral("-o"), path} + title + c.options);
        ASSERT_EQ(run.status, 0) << qPrintable(run.err);
        TF1Book book;
        int type = 0;
        book.LoadFile(path, type);
        // An empty header is stored as one space, so it is trimmed before being compared with the
        // empty text expected for the first template.
        EXPECT_EQ(book.PrintHeader().trimmed(), QString::fromUtf8(c.header));
        // Wrapping one side in std::string makes this compare the characters; two plain literals
        // would be compared by address. Column 2 must be hidden for that template and shown for
        // the other two.
        EXPECT_EQ(book.ColumnHidden(2), c.header == std::string("Úzká hlava"));
    }

    // The template's text printing, unless the command line says otherwise.
    const QString spool = m_out + QStringLiteral("/spool.txt");
    // No option asks for condensed type or a form feed here, so both must come from the template's
    // KondenzTisk and StranaPoTisk.
    ASSERT_EQ(
        report(QStringList{QStringLiteral("--spool"), spool, QStringLiteral("--template=Tisk")} +
               title)
            .status,
        0);
    QFile printed(spool);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray codes = printed.readAll();
    EXPECT_TRUE(codes.startsWith("\x1b\x0f")); // condensed
    // The order matters at the end as well: the page is thrown first and the printer is put back
    // to normal type last, ready for the next job.
    EXPECT_TRUE(codes.endsWith("\f\x12"));     // a form feed after, condensed off

    const Beh unknown = report(QStringList{QStringLiteral("-o"), path, QStringLiteral("--template"),
                                           QStringLiteral("Jiná")} +
                               title);
    // An unknown template counts as a failed run and not as wrong usage, since it takes a look
    // into the report's templates to find out.
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("\"Jiná\""))) << qPrintable(unknown.err);
    // Looking for a missing name must not add it to the list: the three templates from the start
    // are still all there is.
    EXPECT_EQ(ini.keys(QStringLiteral("ZuzAdeda-Zak")).size(), 3); // nothing written
}

// On a terminal the records written show on one line of standard error; elsewhere (a pipe,
// a log) nothing but errors goes there.
TEST_F(ReportCommandTest, RecordsWrittenShowOnATerminalOnly) {
    // The argument tells the command that its standard error is a terminal, so the test needs no
    // real one.
    ReportCommand onTerminal(true);
    const Beh shown = execute(onTerminal, {QStringLiteral("-o"), m_out + QStringLiteral("/a.txt")});
    EXPECT_EQ(shown.status, 0);
    // The carriage return brings the cursor back to the start of the line, so each new count
    // overwrites the last. The first count is shown before any record is written.
    EXPECT_TRUE(shown.err.startsWith(QStringLiteral("\rZapsáno vět: 0 z 4")))
        << qPrintable(shown.err);
    EXPECT_TRUE(shown.err.endsWith(QStringLiteral("\rZapsáno vět: 4 z 4\n")))
        << qPrintable(shown.err);
    // The single newline comes after the final count, so whatever the terminal shows next starts
    // on a fresh line.
    EXPECT_EQ(shown.err.count(u'\n'), 1);

    ReportCommand elsewhere(false);
    const Beh quiet = execute(elsewhere, {QStringLiteral("-o"), m_out + QStringLiteral("/b.txt")});
    EXPECT_EQ(quiet.status, 0);
    // The text must be empty, without even a final newline, so that a script can take anything on
    // standard error as a failure.
    EXPECT_EQ(quiet.err, QString());
}

} // namespace
