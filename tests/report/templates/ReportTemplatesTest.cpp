// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/templates/ReportTemplates.h"
#include "report/templates/FrozenPanes.h"
#include "report/templates/TemplateColumnWidths.h"
#include "report/templates/TemplateValues.h"

#include "report/core/Report.h"
#include "sheet/TF1Book.h"
#include "support/Error.h"
#include "support/IniFile.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Checks how a report's print and layout settings are saved as named templates in an INI file and
// applied to a workbook again. The file has an index section, whose entries name the templates and
// mark the default with a plus, and one section of keys for each template. The fixture points the
// GLOBAL alias at a fresh directory, builds a small report and ties it, its workbook and its
// frozen panes to one ReportTemplates. Tests then either save and read the file directly, or write
// keys by hand, apply them and look at the workbook.
const QString ReportName = QStringLiteral("ZuzAdeda-");
// The index section has the bare report name, so it differs from a template section only by the
// missing hyphen and template name.
const QString Index = ReportName;

// The report name itself ends in a hyphen, so template A lies in the section "ZuzAdeda--A" with
// two of them.
QString templateSection(const QString& name) {
    return ReportName + u'-' + name;
}

// Template files are looked for in the ini folder below this directory. The alias is read again on
// later calls, so a test can move the directory while its ReportTemplates lives on.
void setGlobal(const QString& dir) {
    IniFile(QStringLiteral("Aliasy.ini"))
        .writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"), dir);
}

/// A report of four columns on two sheets, with its templates.
class ReportTemplatesTest : public ::testing::Test {
protected:
    // The alias has to be set before a template is saved or read, and the column widths before
    // ZapamatujSirky remembers them for the saved list.
    void SetUp() override {
        m_global = TestEnvironment::freshDir(QStringLiteral("global"));
        setGlobal(m_global);
        m_report.state().JmenoSestavy = ReportName;
        for (int col = 1; col <= 4; ++col)
            m_report.VlozText(1, col, Report::Left, QStringLiteral("h%1").arg(col), false);
        // These widths appear in the template multiplied by 256: 10 becomes 2560 and 6 becomes
        // 1536.
        m_report.NastavSirkySloupcu({10, 12, 8, 6});
        m_report.PridejList(true);
        m_report.ZapamatujSirky();
    }
    // Opens the file anew on each call under a path spelled out here, so the checks do not lean on
    // ReportTemplates for finding or reading it.
    IniFile file() const { return IniFile(m_global + QStringLiteral("/ini/ZuzAdeda-.ini")); }
    QString value(const QString& name, const QString& key) const {
        return file().readString(templateSection(name), key);
    }
    /// Writes one key of a template section by hand.
    void setValue(const QString& name, const QString& key, const QString& value) {
        file().writeString(templateSection(name), key, value);
    }

    QString m_global;
    TF1Book m_book;
    Report m_report{m_book};
    SheetFrozenPanes m_panes{m_book};
    ReportTemplates m_templates{m_report, m_panes};
};

TEST_F(ReportTemplatesTest, FirstSaveMakesTheFileWithTheIndexAndAllKeysInOrder) {
    // Setting up the report and its templates creates no folder; the first save does.
    EXPECT_FALSE(QDir(m_global + "/ini").exists());
    m_templates.ZapisPredlohu(ReportTemplates::Original);
    EXPECT_EQ(m_templates.filePath(), m_global + "/ini/ZuzAdeda-.ini");
    EXPECT_EQ(file().sections(), (QStringList{Index, templateSection(ReportTemplates::Original)}));
    // The minus means "not marked as default". Původní is still the default below, because it is
    // the fallback when no entry has a plus.
    EXPECT_EQ(file().readString(Index, ReportTemplates::Original), QStringLiteral("-"));
    EXPECT_EQ(m_templates.names(), QStringList{ReportTemplates::Original});
    EXPECT_EQ(m_templates.NactiVychoziPredlohu(), ReportTemplates::Original);
    EXPECT_EQ(m_report.state().VychoziPredloha, ReportTemplates::Original);

    EXPECT_EQ(file().keys(templateSection(ReportTemplates::Original)),
              (QStringList{"FontSize",
                           "Font",
                           "HlavSestavy",
                           "PataSestavy",
                           "HorniOkraj",
                           "LevyOkraj",
                           "SpodniOkraj",
                           "PravyOkraj",
                           "PoradiTisku",
                           "VodCentr",
                           "SvisCentr",
                           "TiskMrizky",
                           "CernoBilyTisk",
                           "TiskHlRad",
                           "TiskHlSloupcu",
                           "MeritkoTisku",
                           "VyskaRadkuDefault",
                           "PortTiskarny",
                           "CestinaTiskarny",
                           "StranaPredTisk",
                           "StranaPoTisk",
                           "KondenzTisk",
                           "LockRow",
                           "LockCol",
                           "CPI",
                           "SirkaSloupcu"}));
    // Four remembered columns and one more: N + 1 entries, every one ended by a comma.
    EXPECT_EQ(value(ReportTemplates::Original, "SirkaSloupcu"),
              QStringLiteral("2560,3072,2048,1536,%1,").arg(m_book.ColumnWidth(5)));
    EXPECT_EQ(value(ReportTemplates::Original, "PortTiskarny"), QStringLiteral("lpt1"));
}

TEST_F(ReportTemplatesTest, NamesAreRefusedWhenReservedOrUnfitForTheFile) {
    // The reserved name is refused in any letter case, accented letters included, but "Puvodni"
    // without accents is a different name. Brackets, the equals sign, a leading semicolon and line
    // breaks would clash with the INI syntax, and spaces are refused at the ends only.
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"Původní", false},
        {"PŮVODNÍ", false},
        {"pŮvOdNí", false},
        {"Puvodni", true},
        {"Tisk A4 (široký)", true},
        {"", false},
        {"a=b", false},
        {"[x", false},
        {"y]", false},
        {"a\nb", false},
        {"a\rb", false},
        {" lead", false},
        {"trail ", false},
        {";comment", false},
        {"日本", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportTemplates::isAllowedName(QString::fromUtf8(c.name)), c.allowed) << c.name;
}

TEST_F(ReportTemplatesTest, SavingAnExistingNameKeepsItsPlaceAndOverwritesEveryKey) {
    m_templates.ZapisPredlohu(ReportTemplates::Original);
    m_templates.ZapisPredlohu(QStringLiteral("A"));
    m_templates.ZapisPredlohu(QStringLiteral("B"));
    // Gives A the plus in the index, so that saving over it can be seen to take the mark away.
    m_templates.makeDefault(QStringLiteral("A"));
    setValue("A", "Navic", "kept"); // a key of someone else's stays

    m_book.SetPrintHeader(QStringLiteral("Hlava"));
    m_book.SetColumnHidden(2, true);
    m_report.state().textPrint.CPI = 2;
    m_panes.setRows(3);
    // The existing entry is found regardless of case: section A is overwritten, the index keeps
    // the spelling "A" and its place between the others, and no fourth entry appears.
    m_templates.ZapisPredlohu(QStringLiteral("a")); // the same name, other letter case

    EXPECT_EQ(m_templates.names(), (QStringList{ReportTemplates::Original, "A", "B"}));
    EXPECT_EQ(file().readString(Index, "A"), QStringLiteral("-")); // the default mark is gone
    EXPECT_EQ(value("A", "HlavSestavy"), QStringLiteral("Hlava"));
    // A hidden column is saved as E in place of its width.
    EXPECT_TRUE(value("A", "SirkaSloupcu").startsWith(QStringLiteral("2560,E,2048,")));
    EXPECT_EQ(value("A", "CPI"), QStringLiteral("2"));
    EXPECT_EQ(value("A", "LockRow"), QStringLiteral("3"));
    EXPECT_EQ(value("A", "Navic"), QStringLiteral("kept"));
    // The 26 keys of a template and the foreign one.
    EXPECT_EQ(file().keys(templateSection("A")).size(), 27);
}

TEST_F(ReportTemplatesTest, TheDefaultIsTheLastEntryBeginningWithPlus) {
    // In the first case both a and c have a plus and the later one wins. In the second "+x" counts
    // because only the beginning matters, while " +" begins with a space and does not. Without a
    // plus, or without entries, the answer is Původní.
    const struct {
        QList<std::pair<QString, QString>> index;
        const char* expected;
    } cases[] = {
        {{{"Původní", "-"}, {"a", "+"}, {"b", "-"}, {"c", "+"}, {"d", "-"}}, "c"},
        {{{"Původní", "-"}, {"a", "+x"}, {"b", ""}, {"c", " +"}}, "a"},
        {{{"Původní", "-"}, {"a", "-"}, {"b", "1"}}, "Původní"},
        {{}, "Původní"},
    };
    for (const auto& c : cases) {
        file().writeSection(Index, c.index);
        EXPECT_EQ(m_templates.NactiVychoziPredlohu(), QString::fromUtf8(c.expected));
    }
}

TEST_F(ReportTemplatesTest, ChoosingADefaultLeavesOneMark) {
    file().writeSection(Index, {{"Původní", "-"}, {"a", "+"}, {"b", "-"}, {"c", "+"}});
    // The index starts with two marks; choosing a has to take the plus from c as well, or c would
    // win as the last one.
    m_templates.makeDefault(QStringLiteral("a"));
    EXPECT_EQ(m_report.state().VychoziPredloha, QStringLiteral("a"));
    EXPECT_EQ(
        IniFile(m_templates.filePath()).values(Index),
        (QList<std::pair<QString, QString>>{{"Původní", "-"}, {"a", "+"}, {"b", "-"}, {"c", "-"}}));
    EXPECT_EQ(m_templates.NactiVychoziPredlohu(), QStringLiteral("a"));
}

TEST_F(ReportTemplatesTest, DeletingTheDefaultMakesTheOriginalTheDefault) {
    m_templates.ZapisPredlohu(ReportTemplates::Original);
    m_templates.ZapisPredlohu(QStringLiteral("A"));
    m_templates.ZapisPredlohu(QStringLiteral("B"));
    m_templates.makeDefault(QStringLiteral("A"));
    // Deleting removes both the index entry and the template's section, and returns the names that
    // are left.
    EXPECT_EQ(m_templates.remove(QStringLiteral("A")),
              (QStringList{ReportTemplates::Original, "B"}));
    EXPECT_EQ(m_report.state().VychoziPredloha, ReportTemplates::Original);
    EXPECT_FALSE(file().sectionExists(templateSection("A")));
    // Původní becomes the default without getting a plus: it is enough that no other entry has
    // one.
    EXPECT_EQ(file().values(Index),
              (QList<std::pair<QString, QString>>{{"Původní", "-"}, {"B", "-"}}));

    // Deleting another keeps the default's mark.
    m_templates.makeDefault(QStringLiteral("B"));
    // Saving a different template leaves the plus of B alone; only saving over the default itself
    // takes its mark away.
    m_templates.ZapisPredlohu(QStringLiteral("C"));
    EXPECT_EQ(m_templates.remove(QStringLiteral("C")),
              (QStringList{ReportTemplates::Original, "B"}));
    EXPECT_EQ(m_report.state().VychoziPredloha, QStringLiteral("B"));
    // The original template is the fallback default, so it cannot be deleted.
    EXPECT_THROW(m_templates.remove(ReportTemplates::Original), Error);
}

TEST_F(ReportTemplatesTest, ViewersOfTheSameReportWritingInTurnKeepBothChanges) {
    // A second workbook and report under the same name stand for another open viewer, since the
    // name alone leads both to the same file.
    TF1Book otherBook;
    Report other(otherBook);
    other.state().JmenoSestavy = ReportName;
    SheetFrozenPanes otherPanes(otherBook);
    ReportTemplates otherTemplates(other, otherPanes);

    m_templates.ZapisPredlohu(ReportTemplates::Original);
    otherTemplates.ZapisPredlohu(ReportTemplates::Original);
    m_templates.ZapisPredlohu(QStringLiteral("first"));
    otherTemplates.ZapisPredlohu(QStringLiteral("second"));
    // The save has to start from what the file holds now. Working from an index remembered since
    // "first" was saved, it would drop "second", which the other viewer has added meanwhile.
    m_templates.ZapisPredlohu(QStringLiteral("third"));
    otherTemplates.remove(QStringLiteral("first"));
    EXPECT_EQ(m_templates.names(), (QStringList{ReportTemplates::Original, "second", "third"}));
    EXPECT_TRUE(file().sectionExists(templateSection("third")));
}

TEST(TemplateColumnWidths, SplittingTakesEntriesEndedByACommaOnly) {
    // A comma ends an entry rather than separating two, so "2560,E,3000" loses its unfinished 3000
    // and ",," gives two empty entries, not three.
    const struct {
        const char* value;
        QStringList entries;
    } cases[] = {
        {"", {}},
        {"2560,E,3000", {"2560", "E"}},
        {"2560,E,3000,", {"2560", "E", "3000"}},
        {",,", {"", ""}},
        {"x", {}},
    };
    for (const auto& c : cases) {
        // The list starts with an old entry to show that splitting replaces the contents and does
        // not append, even when the value is empty.
        QStringList list{"stale"};
        RozlozSirky(QString::fromLatin1(c.value), list);
        EXPECT_EQ(list, c.entries) << c.value;
    }
}

TEST_F(ReportTemplatesTest, WidthsGoToEverySheetAndLeaveHiddenColumnsHidden) {
    // Column 1 is hidden on sheet 2 only, so the two sheets must differ after the same template
    // has been applied to both.
    m_book.SetSheet(2);
    m_book.SetColumnHidden(1, true);
    m_book.SetSheet(1);
    const int col3 = m_book.ColumnWidth(3);
    // 3000 has no closing comma and is no entry, so column 3 keeps the width read above.
    setValue("w", "SirkaSloupcu", "4000,E,3000");
    m_templates.apply(QStringLiteral("w"));
    EXPECT_EQ(m_book.Sheet(), 1);
    for (int sheet = 1; sheet <= 2; ++sheet) {
        m_book.SetSheet(sheet);
        EXPECT_EQ(m_book.ColumnWidth(1), 4000) << sheet;
        // A number sets the width without showing the column: on sheet 2 it is 4000 wide and still
        // hidden. Only E changes the hiding, and only towards hidden.
        EXPECT_EQ(m_book.ColumnHidden(1), sheet == 2) << sheet;
        EXPECT_TRUE(m_book.ColumnHidden(2)) << sheet;
        EXPECT_EQ(m_book.ColumnWidth(3), col3) << sheet;
    }
}

TEST_F(ReportTemplatesTest, ABrokenWidthEndsTheApplyAfterWhatCameBefore) {
    // Makes sheet 2 active, so the header set before the widths lands there and can be told from
    // work done on sheet 1.
    m_book.SetSheet(2);
    setValue("bad", "HlavSestavy", "Nová hlava");
    setValue("bad", "SirkaSloupcu", "4000,x,3000,");
    setValue("bad", "Font", "Courier New");
    setValue("bad", "FontSize", "14");
    try {
        m_templates.apply(QStringLiteral("bad"));
        FAIL() << "no error";
    } catch (const Error& e) {
        // The message names both the bad entry and the file, so the user can find and correct it.
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"x\""))) << qPrintable(e.message());
        EXPECT_TRUE(e.message().contains(m_templates.filePath())) << qPrintable(e.message());
    }
    EXPECT_EQ(m_book.Sheet(), 1); // the sheet it was on
    // The entry before the bad one has already taken effect; nothing is rolled back.
    EXPECT_EQ(m_book.ColumnWidth(1), 4000);
    m_book.SetSheet(2);
    EXPECT_EQ(m_book.PrintHeader(), QStringLiteral("Nová hlava")); // set on the active sheet
    QString font;
    int size = 0;
    m_book.GetDefaultFont(font, size);
    // The font is applied after the widths, so the error keeps it from being reached.
    EXPECT_NE(font, QStringLiteral("Courier New"));
}

TEST_F(ReportTemplatesTest, FrozenPanesAreBroughtIntoTheirRanges) {
    setValue("lock", "LockRow", "25");
    setValue("lock", "LockCol", "12");
    m_templates.apply(QStringLiteral("lock"));
    // 25 rows are cut to the limit of 20 and 12 columns to 10; values beyond the range are no
    // error.
    EXPECT_EQ(m_book.FixedRows(), 20);
    EXPECT_EQ(m_book.FixedCols(), 10);
}

TEST_F(ReportTemplatesTest, MarginsAndRowHeightGoThroughWholeMillimetres) {
    setValue("m", "HorniOkraj", "13");
    setValue("m", "LevyOkraj", "0");
    setValue("m", "VyskaRadkuDefault", "255");
    m_templates.apply(QStringLiteral("m"));
    // Margins count 25 mm to the inch: 13 / 25 = 0.52. Saving multiplies by 25 again and gets 13
    // back.
    EXPECT_DOUBLE_EQ(m_book.PrintTopMargin(), 0.52);
    EXPECT_DOUBLE_EQ(m_book.PrintLeftMargin(), 0.0);
    // 255 twips: 4.45 mm at 25.11 to the inch gives 4 mm, 229 twips at 25.1.
    EXPECT_EQ(m_report.state().VyskaRadkuDefault, 229);
    // Looks at the sheet's last row, which holds no data, to show that the height became the
    // default and was not just set on rows in use.
    EXPECT_EQ(m_book.RowHeight(m_book.MaxRow()), 229);

    m_templates.ZapisPredlohu(QStringLiteral("back"));
    EXPECT_EQ(value("back", "HorniOkraj"), QStringLiteral("13"));
    EXPECT_EQ(value("back", "VyskaRadkuDefault"), QStringLiteral("229"));
    // Halves go to the even neighbour: 0.5 inch is 12.5 mm, saved as 12.
    m_book.SetPrintBottomMargin(0.5);
    // 0.54 × 25 = 13.5 has 14 as its even neighbour, so this half goes up where 12.5 went down.
    m_book.SetPrintRightMargin(0.54);
    m_templates.ZapisPredlohu(QStringLiteral("back"));
    EXPECT_EQ(value("back", "SpodniOkraj"), QStringLiteral("12"));
    EXPECT_EQ(value("back", "PravyOkraj"), QStringLiteral("14"));
}

TEST_F(ReportTemplatesTest, ATemplateRoundTripsEveryValue) {
    m_report.NastavZakladniVyskuRadku(5); // a whole number of millimetres comes back
    m_book.SetDefaultFont(QStringLiteral("Arial"), 11);
    m_book.SetPrintHeader(QStringLiteral("&D hlava"));
    m_book.SetPrintFooter(QStringLiteral("pata"));
    m_book.SetPrintLeftToRight(true);
    m_book.SetPrintGridLines(true);
    m_book.SetPrintColHeading(true);
    m_book.SetPrintScale(75, true, 2, 3);
    m_book.SetColumnHidden(3, true);
    m_report.state().textPrint = {QStringLiteral("/dev/usb/lp0"), 2, true, false, true, 1};
    m_panes.setRows(2);
    m_panes.setCols(1);
    m_templates.ZapisPredlohu(QStringLiteral("all"));
    // Captured from the live report and not read from the file, so the comparison at the end
    // covers the writing as well as the reading.
    const TemplateValues saved = TemplateValues::capture(m_report, m_panes);

    TF1Book otherBook;
    Report other(otherBook);
    other.state().JmenoSestavy = ReportName;
    // The target starts with different widths and one column more, so equal values afterwards can
    // only come from the template.
    other.NastavSirkySloupcu({1, 1, 1, 1, 1});
    other.PridejList(false);
    SheetFrozenPanes otherPanes(otherBook);
    ReportTemplates(other, otherPanes).apply(QStringLiteral("all"));
    TemplateValues applied = TemplateValues::capture(other, otherPanes);
    EXPECT_EQ(applied, saved);
    int scale = 0, wide = 0, tall = 0;
    bool fit = false;
    otherBook.GetPrintScale(scale, fit, wide, tall);
    EXPECT_FALSE(fit); // only the percentage comes from a template
    // The template was saved on one workbook's column list, and its hidden column reaches the
    // second sheet here too.
    otherBook.SetSheet(2);
    EXPECT_TRUE(otherBook.ColumnHidden(3));
}

TEST_F(ReportTemplatesTest, AMissingTemplateResetsTextPrintingPanesAndFont) {
    // Sets values that differ from the defaults, so that a reset can be told from a setting left
    // alone. The header is there for the opposite reason: a missing key must not touch it.
    m_report.state().textPrint = {QStringLiteral("lpt2"), 1, true, true, true, 2};
    m_panes.setRows(4);
    m_book.SetPrintHeader(QStringLiteral("stays"));
    m_book.SetDefaultFont(QStringLiteral("Arial"), 12);
    m_templates.apply(QStringLiteral("nothing"));
    EXPECT_EQ(m_report.state().textPrint, TextPrintSettings{});
    EXPECT_EQ(m_book.FixedRows(), 0);
    EXPECT_EQ(m_book.PrintHeader(), QStringLiteral("stays"));
    QString font;
    int size = 0;
    m_book.GetDefaultFont(font, size);
    EXPECT_EQ(font, QStringLiteral("Ms Sans Serif"));
    // Sizes in the workbook are twentieths of a point, so the fallback of 8 points reads back as
    // 160.
    EXPECT_EQ(size, 8 * 20);
    EXPECT_FALSE(QFile::exists(m_templates.filePath())); // applying writes nothing

    // Empty texts: a single space for header and footer, the fallback font.
    setValue("empty", "HlavSestavy", "");
    setValue("empty", "Font", "");
    m_book.SetDefaultFont(QStringLiteral("Arial"), 12);
    m_templates.apply(QStringLiteral("empty"));
    EXPECT_EQ(m_book.PrintHeader(), QStringLiteral(" "));
    m_book.GetDefaultFont(font, size);
    EXPECT_EQ(font, QStringLiteral("Ms Sans Serif"));
}

TEST_F(ReportTemplatesTest, TheFileStaysInsideItsDirectoryAndCanFail) {
    const QString dir = m_global + QStringLiteral("/ini/");
    // Path separators and control characters must not reach the path as they are: "a/../../b"
    // would otherwise climb out of the ini folder.
    for (const char* name : {"a/../../b", "..", "x\\y", "tab\there"}) {
        const QString path = ReportTemplates::filePath(QString::fromUtf8(name));
        EXPECT_EQ(QFileInfo(path).absolutePath() + u'/', dir) << name;
        EXPECT_TRUE(path.endsWith(QStringLiteral(".ini"))) << name;
    }
    const QString longName = ReportTemplates::filePath(QString(300, u'ž'));
    // Measured in encoded bytes, not characters. In UTF-8 "ž" takes two bytes, so 300 of them
    // would need 600, while common file systems allow 255 for a file name.
    EXPECT_LE(QFile::encodeName(QFileInfo(longName).fileName()).size(), 255);

    // The program-wide directory lies under a file: no template can be written.
    QFile block(m_global + QStringLiteral("/file"));
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    setGlobal(block.fileName());
    EXPECT_THROW(m_templates.ZapisPredlohu(ReportTemplates::Original), Error);
    // Reading fails softly where writing throws: with no file to reach, the list of names is
    // simply empty.
    EXPECT_TRUE(m_templates.names().isEmpty());
}

TEST_F(ReportTemplatesTest, BaseFontGoesToItsOwnSection) {
    // The size comes in twentieths of a point and is stored as whole points: 210 / 20 = 10.5 is
    // written as 10. The section Zaklad is apart from the index and the templates.
    ReportTemplates::writeBaseFont(ReportName, QStringLiteral("Arial"), 210);
    EXPECT_EQ(file().readString(QStringLiteral("Zaklad"), QStringLiteral("DefaultFont")),
              QStringLiteral("Arial"));
    EXPECT_EQ(file().readString(QStringLiteral("Zaklad"), QStringLiteral("DefaultFontSize")),
              QStringLiteral("10"));
}

} // namespace
