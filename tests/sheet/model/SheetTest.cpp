// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/EF1Error.h"
#include "sheet/model/EditBatch.h"
#include "sheet/model/Workbook.h"

#include <gtest/gtest.h>

namespace {

// Drives the sheet model through its public calls and checks what reads back: values, styles,
// sizes, selection, protection, typed input and change notices. The SheetTest cases each get a
// fresh Workbook and work on its sheet 1, while the Workbook cases build their own book and listen
// to its tracker. Texts and styles are held by the book and cells refer to them by index, so
// several tests compare indices rather than contents. Sheets, rows and columns count from 1, and
// expected number texts use a decimal comma.
class SheetTest : public ::testing::Test {
protected:
    Workbook book;
    // Members are initialised in declaration order, so book has to stay above this reference. Some
    // tests insert sheets and go on using it, so an insert must leave existing Sheet objects where
    // they are.
    Sheet& sheet = book.sheet(1);
};

TEST_F(SheetTest, CellsKeepTheirValuesAndTypes) {
    sheet.setNumber(3, 2, 1234.5);
    sheet.setText(3, 1, QStringLiteral("Příliš žluťoučký"));
    sheet.setBool(4, 1, true);
    // B3 is row 3, column 2, set to 1234.5 above, so the result read back below is 2469.
    sheet.setFormula(5, 2, QStringLiteral("B3*2"));
    EXPECT_EQ(sheet.type(3, 2), Sheet::TypeNumber);
    EXPECT_EQ(sheet.type(5, 2), Sheet::TypeNumber); // a formula with a number
    EXPECT_EQ(sheet.type(3, 1), Sheet::TypeText);
    EXPECT_EQ(sheet.type(4, 1), Sheet::TypeLogical);
    EXPECT_EQ(sheet.type(9, 9), Sheet::TypeEmpty);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Příliš žluťoučký"));
    EXPECT_EQ(sheet.text(3, 2), QStringLiteral("1234,5"));
    EXPECT_EQ(sheet.text(5, 2), QStringLiteral("2469"));
    // Writing over a formula drops it; writing over text keeps the format.
    sheet.setNumber(5, 2, 1);
    EXPECT_EQ(sheet.formula(5, 2), nullptr);
    sheet.formatRange(CellRange::cell(3, 1), [](CellStyle& s) { s.hAlign = CellStyle::Right; });
    sheet.setNumber(3, 1, 2);
    EXPECT_EQ(sheet.style(3, 1).hAlign, CellStyle::Right);
}

TEST_F(SheetTest, TextIsStoredOnceAndCellsStaySmall) {
    sheet.setText(1, 1, QStringLiteral("Praha"));
    sheet.setText(2, 1, QStringLiteral("Praha"));
    book.insertSheets(2, 1);
    book.sheet(2).setText(1, 1, QStringLiteral("Praha"));
    // Compares the stored text indices, not the characters. The match with sheet 2 below holds
    // only while the sheets of a book share one text table.
    EXPECT_EQ(sheet.cell(1, 1)->text, sheet.cell(2, 1)->text);
    EXPECT_EQ(sheet.cell(1, 1)->text, book.sheet(2).cell(1, 1)->text);
    // Pins the size of a cell: a new field that makes Cell larger than 16 bytes fails here.
    EXPECT_EQ(sizeof(Cell), 16u);
}

TEST_F(SheetTest, UsedAreaCountsValuesOnly) {
    EXPECT_EQ(sheet.lastRow(), 0);
    EXPECT_EQ(sheet.lastCol(), 0);
    sheet.setNumber(4, 7, 1);
    sheet.setText(9, 2, QStringLiteral("x"));
    // A range reads first row, first column, last row, last column. This one formats twenty cells
    // of row 12 without giving them values, so the used area must still end at row 9 and column 7.
    sheet.formatRange({12, 1, 12, 20}, [](CellStyle& s) { s.pattern = 18; });
    EXPECT_EQ(sheet.lastRow(), 9);
    EXPECT_EQ(sheet.lastCol(), 7);
    EXPECT_EQ(sheet.lastColInRow(9), 2);
    EXPECT_EQ(sheet.lastColInRow(12), 0);
    // Row 9 held only this value, so the used area has to shrink back to row 4, even though its
    // extent was already asked for above.
    sheet.clearValue(9, 2);
    EXPECT_EQ(sheet.lastRow(), 4);
    sheet.setNumber(30, 1, 5);
    EXPECT_EQ(sheet.lastRow(), 30);
    EXPECT_EQ(sheet.style(12, 20).pattern, 18);
}

TEST_F(SheetTest, AppendedRowsReadAsCellsWrittenOneByOne) {
    const std::uint32_t right = book.internStyle([] {
        CellStyle s;
        s.hAlign = CellStyle::Right;
        return s;
    }());
    const auto make = [](int col, Cell::Kind kind, std::uint32_t style, double number) {
        Cell c;
        c.col = std::uint16_t(col);
        c.kind = kind;
        c.style = style;
        c.number = number;
        return c;
    };
    Cell text = make(2, Cell::Kind::Text, 0, 0);
    text.text = book.internString(u"Plzeň");
    // Columns ascend but may leave gaps: 1, 2, 4 and 6.
    const std::vector<Cell> cells{make(1, Cell::Kind::Number, right, -2.5), text,
                                  make(4, Cell::Kind::Bool, 0, 1),
                                  make(6, Cell::Kind::Empty, right, 0)};
    EXPECT_EQ(sheet.lastRow(), 0); // the used area is cached from here on
    std::vector<Changes> notices;
    book.tracker().setListener([&](const Changes& c) { notices.push_back(c); });
    sheet.appendRow(7, cells);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].has(Changes::Values));
    // The notice spans the first to the last appended column, including the formatted empty cell
    // in column 6, although the used area below ends at column 4.
    EXPECT_EQ(notices[0].cells, (CellRange{7, 1, 7, 6}));
    EXPECT_EQ(sheet.text(7, 1), QStringLiteral("-2,5"));
    EXPECT_EQ(sheet.style(7, 1).hAlign, CellStyle::Right);
    EXPECT_EQ(sheet.text(7, 2), QStringLiteral("Plzeň"));
    EXPECT_EQ(sheet.type(7, 4), Sheet::TypeLogical);
    EXPECT_EQ(sheet.style(7, 6).hAlign, CellStyle::Right);
    EXPECT_EQ(sheet.lastRow(), 7);
    EXPECT_EQ(sheet.lastCol(), 4); // a formatted empty cell is no value

    // Refused, and the sheet stays as it was: a row with cells, columns out of order, a
    // formula, an unknown text or style, a column off the sheet.
    Cell formula = make(1, Cell::Kind::Formula, 0, 0);
    Cell unknownText = make(1, Cell::Kind::Text, 0, 0);
    unknownText.text = 999;
    const std::vector<std::vector<Cell>> refused{
        {make(2, Cell::Kind::Number, 0, 1), make(1, Cell::Kind::Number, 0, 1)},
        {make(1, Cell::Kind::Number, 0, 1), make(1, Cell::Kind::Number, 0, 1)},
        {formula},
        {unknownText},
        {make(1, Cell::Kind::Number, 77, 1)},
        {make(Sheet::MaxCol + 1, Cell::Kind::Number, 0, 1)},
    };
    for (const auto& row : refused)
        EXPECT_THROW(sheet.appendRow(8, row), EF1Error);
    // A refused row may leave no row 8 at all or an empty one; both count as unchanged.
    EXPECT_EQ(sheet.row(8) ? sheet.row(8)->cells.size() : 0u, 0u);
    // The single cell passed here was accepted before, so the refusal comes from row 7 already
    // having cells.
    EXPECT_THROW(sheet.appendRow(7, {cells.data(), 1}), EF1Error);
    EXPECT_EQ(sheet.text(7, 1), QStringLiteral("-2,5"));
    EXPECT_EQ(sheet.lastRow(), 7);
}

TEST_F(SheetTest, FormatsAreSharedAndWholeColumnsCutAtTheUsedArea) {
    for (int row = 1; row <= 10; ++row)
        sheet.setNumber(row, 1, row);
    sheet.formatRange({1, 1, Sheet::MaxRow, 1},
                      [](CellStyle& s) { s.numberFormat = CellStyle::FormatAmount; });
    // The range runs to MaxRow, yet storage stays at the ten rows that hold values. The style
    // count of 2 below is the default style plus the one amount format.
    EXPECT_EQ(sheet.rowSlots(), 10);
    EXPECT_EQ(sheet.styleIndex(1, 1), sheet.styleIndex(10, 1));
    EXPECT_EQ(book.styles().size(), 2u);
    EXPECT_EQ(sheet.formattedText(10, 1), QStringLiteral("10,00"));
}

TEST_F(SheetTest, RestylingARangeKeepsWhatEachCellHad) {
    for (int col = 1; col <= 40; ++col)
        sheet.formatRange(CellRange::cell(1, col),
                          [col](CellStyle& s) { s.patternFore = qRgb(col, 0, 0); });
    // Row 1 enters with forty different styles and row 2 with none set. The change must be applied
    // to each old style separately: column 7 keeps its colour qRgb(7, 0, 0) and gains centring,
    // while the cells of row 2 end up sharing one new style.
    sheet.formatRange({1, 1, 2, 40}, [](CellStyle& s) { s.hAlign = CellStyle::Center; });
    for (int col = 1; col <= 40; ++col) {
        EXPECT_EQ(sheet.style(1, col).patternFore, qRgb(col, 0, 0)) << col;
        EXPECT_EQ(sheet.style(1, col).hAlign, CellStyle::Center) << col;
        EXPECT_EQ(sheet.styleIndex(2, col), sheet.styleIndex(2, 1));
    }
}

TEST_F(SheetTest, RowHeightsOwnAndDefault) {
    EXPECT_EQ(sheet.rowHeight(Sheet::MaxRow), Workbook::DefaultRowHeight);
    sheet.setRowHeight(3, 400);
    sheet.setRowHeightRange(1, 2, 300, false);
    EXPECT_EQ(sheet.rowHeight(2), 300);
    // As the default: rows without a height of their own follow; the named rows lose theirs.
    sheet.setRowHeightRange(3, 3, 500, true);
    EXPECT_EQ(book.defaultRowHeight(), 500);
    EXPECT_EQ(sheet.rowHeight(3), 500);
    EXPECT_FALSE(sheet.rowHasOwnHeight(3));
    // Row 1 keeps the 300 it was given as its own height, while row 40 has none and follows the
    // new default of 500.
    EXPECT_EQ(sheet.rowHeight(1), 300);
    EXPECT_EQ(sheet.rowHeight(40), 500);
    EXPECT_THROW(sheet.setRowHeight(1, 40000), EF1Error);
    EXPECT_THROW(sheet.rowHeight(0), EF1Error);
    sheet.setRowHidden(5, true);
    EXPECT_TRUE(sheet.rowHidden(5));
    EXPECT_FALSE(sheet.rowHidden(6));
}

TEST_F(SheetTest, ColumnWidthsAndHiddenColumns) {
    EXPECT_EQ(sheet.columnWidth(5), Sheet::DefaultColumnWidth);
    sheet.setColumnWidth(2, 2560);
    sheet.setColumnHidden(2, true);
    EXPECT_TRUE(sheet.columnHidden(2));
    EXPECT_EQ(sheet.columnWidth(2), 2560);
    // Hiding kept the width of 2560, so showing the column again needs no remembered copy.
    sheet.setColumnWidth(2, 3000); // a width shows the column again
    EXPECT_FALSE(sheet.columnHidden(2));
    EXPECT_THROW(sheet.setColumnWidth(1, 70000), EF1Error);
    EXPECT_THROW(sheet.columnWidth(Sheet::MaxCol + 1), EF1Error);
}

TEST_F(SheetTest, SelectionAndCurrentCell) {
    // The corners are given bottom right first. They are put in order, and the top left cell, row
    // 2 and column 3, becomes the current one.
    sheet.setSelection({9, 4, 2, 3});
    EXPECT_EQ(sheet.selection().range(0), (CellRange{2, 3, 9, 4}));
    EXPECT_EQ(sheet.currentRow(), 2);
    EXPECT_EQ(sheet.currentCol(), 3);
    sheet.addSelection({20, 1, 21, 1});
    EXPECT_EQ(sheet.selection().count(), 2);
    // The bounds enclose both ranges: rows 2 to 21 and columns 1 to 4, including cells that
    // neither range selects.
    EXPECT_EQ(sheet.selection().bounds(), (CellRange{2, 1, 21, 4}));
    sheet.setCurrentCell(7, 7);
    EXPECT_EQ(sheet.selection().count(), 1);
    EXPECT_EQ(sheet.selection().range(0), CellRange::cell(7, 7));
    // Ranges of a selection are indexed from 0, unlike rows and columns, so 1 is already past the
    // single range left.
    EXPECT_THROW(sheet.selection().range(1), EF1Error);
    EXPECT_THROW(sheet.setSelection({0, 1, 1, 1}), EF1Error);
}

TEST_F(SheetTest, ProtectionLeavesUnlockedCellsEditable) {
    EXPECT_TRUE(sheet.canEdit(1, 1));
    sheet.setProtected(true);
    // Cells are locked by default, but the lock takes effect only once the sheet is protected,
    // which is why the same cell was editable above.
    EXPECT_FALSE(sheet.canEdit(1, 1));
    sheet.formatRange({1, 1, 2, 2}, [](CellStyle& s) { s.locked = false; });
    EXPECT_TRUE(sheet.canEdit(2, 2));
    EXPECT_FALSE(sheet.canEdit(3, 2));
}

TEST_F(SheetTest, TypedInput) {
    sheet.enterInput(1, 1, QStringLiteral("1 234,5"));
    sheet.enterInput(1, 2, QStringLiteral("=A1*2"));
    sheet.enterInput(1, 3, QStringLiteral("12a"));
    // The leading apostrophe forces text and is not stored, so the zeros of 0042 survive.
    sheet.enterInput(2, 1, QStringLiteral("'0042"));
    EXPECT_EQ(sheet.value(2, 1), CellValue::ofText(QStringLiteral("0042")));
    EXPECT_DOUBLE_EQ(sheet.value(1, 1).number, 1234.5);
    EXPECT_DOUBLE_EQ(sheet.value(1, 2).number, 2469);
    EXPECT_EQ(sheet.value(1, 3), CellValue::ofText(QStringLiteral("12a")));
    EXPECT_THROW(sheet.enterInput(1, 4, QStringLiteral("=SUM(")), EF1Error);
    // Empty input clears the cell instead of storing an empty text.
    sheet.enterInput(1, 1, QString());
    EXPECT_EQ(sheet.type(1, 1), Sheet::TypeEmpty);
}

TEST(Workbook, SheetsInsertRenameAndStayActive) {
    Workbook book;
    book.insertSheets(2, 2);
    EXPECT_EQ(book.sheet(3).name(), QStringLiteral("List3"));
    book.setActiveSheet(2);
    book.insertSheets(1, 1);
    // The active index follows its sheet: one sheet inserted in front moves it from 2 to 3.
    EXPECT_EQ(book.activeSheetIndex(), 3);
    // The new sheet stands first but is named List4, because List1 to List3 are taken.
    EXPECT_EQ(book.sheet(1).name(), QStringLiteral("List4"));
    // Names are compared without regard to case, so list2 clashes with the existing List2. The
    // lookup of SOUHRN below relies on the same rule.
    EXPECT_THROW(book.renameSheet(1, QStringLiteral("list2")), EF1Error);
    EXPECT_THROW(book.renameSheet(1, QStringLiteral("a:b")), EF1Error);
    EXPECT_THROW(book.renameSheet(1, QString()), EF1Error);
    book.renameSheet(1, QStringLiteral("Souhrn"));
    EXPECT_EQ(book.findSheet(QStringLiteral("SOUHRN")), 1);
    EXPECT_THROW(book.setActiveSheet(5), EF1Error);
    EXPECT_THROW(book.setViewScale(401), EF1Error);
}

TEST(Workbook, BatchesNotifyOnce) {
    Workbook book;
    std::vector<Changes> notices;
    book.tracker().setListener([&](const Changes& c) { notices.push_back(c); });
    book.sheet(1).setNumber(2, 3, 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].cells, CellRange::cell(2, 3));
    notices.clear();
    {
        EditBatch outer(book);
        for (int row = 1; row <= 1000; ++row)
            book.sheet(1).setNumber(row, 1, row);
        {
            EditBatch inner(book);
            book.sheet(1).setColumnWidth(2, 100);
        }
        // The inner batch has ended by now, but only the end of the outermost one may send the
        // notice.
        EXPECT_TRUE(notices.empty());
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].has(Changes::Values));
    EXPECT_TRUE(notices[0].has(Changes::Layout));
    EXPECT_EQ(notices[0].sheet, 1);
    // The thousand writes merge into one rectangle. The width change in column 2 shows only in the
    // Layout flag and does not widen it.
    EXPECT_EQ(notices[0].cells, (CellRange{1, 1, 1000, 1}));
}

} // namespace
