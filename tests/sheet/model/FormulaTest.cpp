// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/EF1Error.h"
#include "sheet/model/Workbook.h"

#include <gtest/gtest.h>

namespace {

// Tests formulas through the sheet: typed text is parsed, shown again in a uniform spelling,
// computed, and computed anew when a cell it depends on changes. Each test gets a fresh workbook
// from the fixture, with a reference to its first sheet and helpers that fill a column or read a
// number. Later tests cover what could hang or crash the calculation: cycles, token lists no typed
// formula would give, and chains of thousands of cells.
class FormulaTest : public ::testing::Test {
protected:
    Workbook book;
    // Must stay below the workbook, since members are initialised in the order they are declared.
    // Tests go on using it after inserting sheets, so a sheet has to keep its address when others
    // are added behind it.
    Sheet& sheet = book.sheet(1);

    // A cell of another kind is reported with its shown text, such as #VALUE!, and the test goes
    // on.
    double number(int row, int col) {
        const CellValue v = sheet.value(row, col);
        EXPECT_EQ(v.kind, CellValue::Kind::Number) << sheet.formattedText(row, col).toStdString();
        return v.number;
    }
    // Fills downwards from firstRow: three values from row 6 in column 6 land in F6 to F8.
    void column(int col, std::initializer_list<double> values, int firstRow = 1) {
        int row = firstRow;
        for (const double v : values)
            sheet.setNumber(row++, col, v);
    }
};

TEST_F(FormulaTest, TextRoundTrip) {
    // The second sheet needs its name before the loop, because a formula naming an unknown sheet
    // is refused. The space in the name is why it stands in quotes.
    book.insertSheets(2, 1);
    book.renameSheet(2, QStringLiteral("Přehled dat"));
    // The leading equals sign is optional and not kept, names become upper case, spaces go, and a
    // semicolon between arguments comes back as a comma. Numbers are shown by value, so 1.5E3
    // turns into 1500.
    const std::pair<const char*, const char*> cases[] = {
        {"=SUM(C6:C9)", "SUM(C6:C9)"},
        {"sum( c6 : c9 )", "SUM(C6:C9)"},
        {"List1!F6:F16300", "List1!F6:F16300"},
        {"'Přehled dat'!A1*2", "'Přehled dat'!A1*2"},
        {"-(A1+$B$2)/3", "-(A1+$B$2)/3"},
        {"IF(A1>=10;\"velké\";\"malé\")", "IF(A1>=10,\"velké\",\"malé\")"},
        {"ROUND(AVERAGE(A1:A3),2)", "ROUND(AVERAGE(A1:A3),2)"},
        {"A1<>B1", "A1<>B1"},
        {"1.5E3+0.25", "1500+0.25"},
    };
    for (const auto& [typed, shown] : cases) {
        sheet.setFormula(1, 5, QString::fromUtf8(typed));
        EXPECT_EQ(sheet.formulaText(1, 5), QString::fromUtf8(shown)) << typed;
    }
}

TEST_F(FormulaTest, UnreadableFormulasAreRefusedAndTheCellKept) {
    // Each bad formula is aimed at this cell. The 7 survives only if a formula is parsed
    // completely before the old content is replaced.
    sheet.setNumber(1, 1, 7);
    const char* bad[] = {"=",     "SUM(A1",     "A1+",       "FOO(A1)", "Nikde!A1",     "A1:",
                         "A0",    "IV65537",    "ROUND(A1)", "IF(A1)",  "\"neuzavřený", "1+*2",
                         "A1 B1", "'List9'!A1", "SUM()"};
    for (const char* text : bad) {
        EXPECT_THROW(sheet.setFormula(1, 1, QString::fromUtf8(text)), EF1Error) << text;
        EXPECT_EQ(sheet.value(1, 1), CellValue::ofNumber(7)) << text;
    }
    try {
        sheet.setFormula(2, 1, QStringLiteral("SUM(A1;"));
        FAIL();
    } catch (const EF1Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Chybný vzorec „SUM(A1;“"))) << e.what();
    }
}

TEST_F(FormulaTest, FunctionsAndOperators) {
    // With the text in A5, the range functions must skip it: the average is 10 / 4 and the count
    // stays 4, empty cells left out too. A comparison counts as 1 or 0 in arithmetic, so the case
    // with A2<=2 gives 0 + 1.
    column(1, {1, 2, 3, 4});
    sheet.setText(5, 1, QStringLiteral("text se nepočítá"));
    const std::pair<const char*, double> cases[] = {
        {"SUM(A1:A5)", 10},     {"AVERAGE(A1:A5)", 2.5},
        {"MIN(A1:A5)", 1},      {"MAX(A1:A5,7)", 7},
        {"COUNT(A1:A9)", 4},    {"ROUND(2.345,2)", 2.35},
        {"ROUND(-2.5,0)", -3},  {"(1+2)*3-4/2", 7},
        {"-A2*-A3", 6},         {"IF(A4>A3,10,20)", 10},
        {"IF(A1=2,10,20)", 20}, {"IF(A1<>1,1,0)+(A2<=2)", 1},
        {"SUM(A1,A2,5)", 8},    {"B9+1", 1}, // an empty cell counts as 0
    };
    for (const auto& [text, expected] : cases) {
        sheet.setFormula(1, 3, QString::fromUtf8(text));
        EXPECT_DOUBLE_EQ(number(1, 3), expected) << text;
    }
    sheet.setFormula(2, 3, QStringLiteral("A1/0"));
    EXPECT_EQ(sheet.value(2, 3), CellValue::ofError(CellError::Div0));
    // Text used directly as an operand is an error, unlike text inside a range.
    sheet.setFormula(2, 3, QStringLiteral("A5*2"));
    EXPECT_EQ(sheet.value(2, 3), CellValue::ofError(CellError::Value));
    EXPECT_EQ(sheet.formattedText(2, 3), QStringLiteral("#VALUE!"));
}

TEST_F(FormulaTest, RecalculatesWhenADependencyChanges) {
    column(6, {100, 200, 300}, 6);
    sheet.setFormula(10, 6, QStringLiteral("SUM(F6:F9)"));
    sheet.setFormula(11, 6, QStringLiteral("F10*2"));
    EXPECT_DOUBLE_EQ(number(11, 6), 1200);
    // F9 was empty but lies inside the summed range. Filling it must renew F10, 600 + 400, and
    // through it F11.
    sheet.setNumber(9, 6, 400);
    EXPECT_DOUBLE_EQ(number(10, 6), 1000);
    EXPECT_DOUBLE_EQ(number(11, 6), 2000);
    // Without the 100 in F6 the sum is 900, and F11 doubles it.
    sheet.clearValue(6, 6);
    EXPECT_DOUBLE_EQ(number(11, 6), 1800);
    sheet.setText(7, 6, QStringLiteral("x")); // text in a range is skipped by SUM
    EXPECT_DOUBLE_EQ(number(10, 6), 700);
}

TEST_F(FormulaTest, RangesOnOtherSheets) {
    book.insertSheets(2, 1);
    Sheet& second = book.sheet(2);
    column(6, {1.5, 2.5}, 6);
    second.setFormula(1, 1, QStringLiteral("SUM(List1!F6:F16300)"));
    EXPECT_DOUBLE_EQ(second.value(1, 1).number, 4);
    // The last row of the range still belongs to it: 4 + 6 = 10.
    sheet.setNumber(16300, 6, 6);
    EXPECT_DOUBLE_EQ(second.value(1, 1).number, 10);
    // The reference follows the sheet when it is renamed or another is inserted before it.
    book.renameSheet(1, QStringLiteral("Data"));
    // Moves the formula's sheet from second to third place, hence sheet 3 below.
    book.insertSheets(1, 1);
    EXPECT_EQ(book.sheet(3).formulaText(1, 1), QStringLiteral("SUM(Data!F6:F16300)"));
    EXPECT_DOUBLE_EQ(book.sheet(3).value(1, 1).number, 10);
}

TEST_F(FormulaTest, CyclesGiveAnErrorValue) {
    sheet.setFormula(1, 1, QStringLiteral("B1+1"));
    sheet.setFormula(1, 2, QStringLiteral("A1+1"));
    // A range that contains the formula's own cell is a cycle as well.
    sheet.setFormula(1, 3, QStringLiteral("SUM(C1:C2)"));
    // Not part of the cycle, only dependent on it; multiplying by 0 does not hide the error.
    sheet.setFormula(2, 3, QStringLiteral("A1*0"));
    EXPECT_EQ(sheet.value(1, 1), CellValue::ofError(CellError::Value));
    EXPECT_EQ(sheet.value(1, 2), CellValue::ofError(CellError::Value));
    EXPECT_EQ(sheet.value(1, 3), CellValue::ofError(CellError::Value));
    EXPECT_EQ(sheet.type(1, 3), Sheet::TypeError);
    sheet.setNumber(1, 2, 5); // breaking the cycle brings the values back
    EXPECT_DOUBLE_EQ(number(1, 1), 6);
    EXPECT_DOUBLE_EQ(number(2, 3), 0);
}

TEST_F(FormulaTest, TokensFromFilesWithOddShapesGiveErrorsNotCrashes) {
    // These tokens are handed over directly, without the text parser that would refuse such
    // shapes. Operands come before the function that uses them.
    FormulaToken ifWithoutArgs;
    ifWithoutArgs.op = FormulaToken::Op::Func;
    ifWithoutArgs.function = FormulaFunction::If;
    FormulaToken hugeArea;
    hugeArea.op = FormulaToken::Op::Area;
    // The area has to be cut to the sheet before it is walked, or two billion rows would be
    // visited. What remains is A1 to A5, so the sum is the 4 in A5, although the function claims
    // three arguments and finds one.
    hugeArea.row1 = -2000000000;
    hugeArea.col1 = 1;
    hugeArea.row2 = 5;
    hugeArea.col2 = 1;
    FormulaToken sum;
    sum.op = FormulaToken::Op::Func;
    sum.function = FormulaFunction::Sum;
    sum.argCount = 3; // more than the stack holds
    sheet.setNumber(5, 1, 4);
    sheet.setFormula(1, 2, Formula({ifWithoutArgs}));
    sheet.setFormula(2, 2, Formula({hugeArea, sum}));
    sheet.setFormula(3, 2, Formula(std::vector<FormulaToken>{}));
    EXPECT_EQ(sheet.value(1, 2), CellValue::ofError(CellError::Value));
    EXPECT_DOUBLE_EQ(number(2, 2), 4);
    EXPECT_EQ(sheet.value(3, 2), CellValue::ofError(CellError::Value));
}

TEST_F(FormulaTest, LongChainsOfRunningTotals) {
    // Deep enough that one nested call per cell could use up the stack. Each total adds 1, so row
    // 16000 shows 16000.
    const int rows = 16000;
    sheet.setNumber(1, 1, 1);
    sheet.setNumber(1, 2, 1);
    for (int row = 2; row <= rows; ++row) {
        sheet.setNumber(row, 1, 1);
        sheet.setFormula(row, 2, QStringLiteral("B%1+A%2").arg(row - 1).arg(row));
    }
    EXPECT_DOUBLE_EQ(number(rows, 2), rows);
    // A chain pointing downwards is computed against row order, still without recursion.
    for (int row = 1; row < rows; ++row)
        sheet.setFormula(row, 3, QStringLiteral("C%1+1").arg(row + 1));
    // Set last, so the formulas above must pick it up: 3 plus 15999 steps of 1 is 16002 in C1.
    sheet.setNumber(rows, 3, 3);
    EXPECT_DOUBLE_EQ(number(1, 3), rows + 2);
}

} // namespace
