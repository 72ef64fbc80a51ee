// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/TF1Book.h"
#include "sheet/EF1Canceled.h"
#include "sheet/F1FileType.h"

#include "tests/testsupport/ScriptedDialogs.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(TF1Book, CurrentCellSelectionAndTextOfTheCurrentCell) {
    TF1Book c1;
    // The corners are given in reverse; the selection is stored with the smaller row and column
    // first.
    c1.SetSelection(5, 4, 2, 2);
    int r1 = 0, c1_ = 0, r2 = 0, c2 = 0;
    c1.GetSelectionRange(0, r1, c1_, r2, c2);
    EXPECT_EQ(std::tie(r1, c1_, r2, c2), std::make_tuple(2, 2, 5, 4));
    EXPECT_EQ(c1.SelectionCount(), 1);
    // Moving the current cell also shrinks the selection to that one cell, as the range read below
    // shows.
    c1.SetRow(7);
    c1.SetCol(3);
    c1.SetText(QStringLiteral("123"));
    EXPECT_EQ(c1.CellType(7, 3), 2); // stays text, as the writer wants integers
    EXPECT_EQ(c1.Text(), QStringLiteral("123"));
    c1.GetSelectionRange(0, r1, c1_, r2, c2);
    EXPECT_EQ(std::tie(r1, c1_, r2, c2), std::make_tuple(7, 3, 7, 3));
    // Selections are numbered from 0, so with a single one index 1 is already out of range. Rows,
    // in contrast, start at 1.
    EXPECT_THROW(c1.GetSelectionRange(1, r1, c1_, r2, c2), EF1Error);
    EXPECT_THROW(c1.SetRow(0), EF1Error);
    EXPECT_THROW(c1.CellText(1, c1.MaxCol() + 1), EF1Error);
}

TEST(TF1Book, AmountsShowWithGroupingAndTwoDecimals) {
    TF1Book c1;
    c1.SetCellNumber(2, 2, 1234567.891);
    c1.SetCellText(3, 2, QStringLiteral("1234"));
    // The selection mixes a number and a text, to show that the amount format changes how a number
    // looks and leaves text alone.
    c1.SetSelection(2, 2, 3, 2);
    c1.ApplyAmountFormat();
    // The groups are parted by no-break spaces, so a comparison with ordinary spaces would fail.
    // The stored value keeps its third decimal; just the display is rounded.
    EXPECT_EQ(c1.CellFormattedText(2, 2), QStringLiteral("1\u00A0234\u00A0567,89"));
    EXPECT_EQ(c1.CellFormattedText(3, 2), QStringLiteral("1234")); // text stays as written
    EXPECT_EQ(c1.CellType(2, 2), 1);
    EXPECT_DOUBLE_EQ(c1.CellNumber(2, 2), 1234567.891);
    // A text cell counts as 0 when read as a number, even if the text consists of digits.
    EXPECT_DOUBLE_EQ(c1.CellNumber(3, 2), 0);
    c1.SetCellFormula(4, 2, QStringLiteral("SUM(B2:B3)"));
    // A formula cell reports the type of its result, here a number.
    EXPECT_EQ(c1.CellType(4, 2), 1);
    EXPECT_EQ(c1.CellFormula(4, 2), QStringLiteral("SUM(B2:B3)"));
    EXPECT_EQ(c1.CellRefText(6, 3, false), QStringLiteral("C6"));
    EXPECT_EQ(c1.CellRefText(6, 3, true), QStringLiteral("$C$6"));
}

TEST(TF1Book, FormatsActOnTheWholeSelection) {
    TF1Book c1;
    c1.SetSelection(1, 1, 2, 3);
    // The order is horizontal alignment, wrap, vertical alignment, orientation; 4 stands for
    // right. GetCellAlignment below returns them in the same order.
    c1.SetCellAlignment(4, false, 3, 0);
    c1.SetCellPattern(18, 0x0000FF, 0xFFFFFF);
    // The first value is the outline and the 1 is the rule under each cell; the sides given as -1
    // get no line. Colours have blue in the high byte, so 0xFF0000 is blue.
    c1.SetCellBorder(5, -1, -1, -1, 1, 0, 0xFF0000, 0, 0, 0, 0);
    const Sheet& s = c1.activeSheet();
    EXPECT_EQ(s.style(2, 3).hAlign, CellStyle::Right);
    EXPECT_EQ(s.style(2, 3).patternFore, qRgb(255, 0, 0)); // Windows colour 0x0000FF is red
    EXPECT_EQ(s.style(1, 1).pattern, 18);
    // Outline round the selection in blue, the thin rule under every cell inside it.
    EXPECT_EQ(s.style(1, 1).top, (BorderLine{5, qRgb(0, 0, 255)}));
    EXPECT_EQ(s.style(1, 1).left.style, 5);
    EXPECT_EQ(s.style(1, 2).left.style, 0);
    EXPECT_EQ(s.style(1, 2).bottom, (BorderLine{1, qRgb(0, 0, 0)}));
    // In the bottom row of the selection the outline and the thin rule meet on the same edge, and
    // the outline wins.
    EXPECT_EQ(s.style(2, 2).bottom.style, 5);
    int h = 0, v = 0, o = 0;
    bool wrap = true;
    // GetCellAlignment reads the current cell, so it is moved to a row inside the formatted block
    // first.
    c1.SetRow(2);
    c1.GetCellAlignment(h, wrap, v, o);
    EXPECT_EQ(std::tie(h, wrap, v, o), std::make_tuple(4, false, 3, 0));
    // 18 was accepted above, so it is the highest pattern number.
    EXPECT_THROW(c1.SetCellPattern(19, 0, 0), EF1Error);
    EXPECT_THROW(c1.SetCellAlignment(8, false, 3, 0), EF1Error);
}

TEST(TF1Book, ProtectionAndUnlockedSelection) {
    TF1Book c1;
    c1.SetEnableProtection(true);
    c1.SetSelection(3, 1, 4, 2);
    // Cells are locked by default, so under protection just the cells unlocked here, rows 3 and 4
    // in columns 1 and 2, can be edited.
    c1.SetSelectionLocked(false, false);
    EXPECT_TRUE(c1.activeSheet().canEdit(4, 2));
    EXPECT_FALSE(c1.activeSheet().canEdit(5, 2));
    // Adds one sheet at position 2. It starts unprotected although the first sheet is protected.
    c1.InsertSheets(2, 1);
    c1.SetSheet(2);
    EXPECT_FALSE(c1.EnableProtection()); // protection is per sheet
    c1.SetSheet(1);
    EXPECT_TRUE(c1.EnableProtection());
}

TEST(TF1Book, PrintSettingsAndPrintArea) {
    TF1Book c1;
    c1.SetPrintTopMargin(0.52);
    c1.SetPrintHeader(QStringLiteral("Hlavička"));
    c1.SetPrintScale(80, true, 2, 3);
    int scale = 0, wide = 0, tall = 0;
    bool fit = false;
    c1.GetPrintScale(scale, fit, wide, tall);
    EXPECT_EQ(std::tie(scale, fit, wide, tall), std::make_tuple(80, true, 2, 3));
    EXPECT_DOUBLE_EQ(c1.PrintTopMargin(), 0.52);
    EXPECT_EQ(c1.PrintHeader(), QStringLiteral("Hlavička"));
    // A scale of 9 is below the lowest one allowed and raises an error.
    EXPECT_THROW(c1.SetPrintScale(9, false, 1, 1), EF1Error);
    // The print area is taken from the selection, so the selection has to be set first.
    c1.SetSelection(2, 2, 10, 4);
    c1.SetPrintAreaToSelection();
    EXPECT_EQ(c1.activeSheet().print().printArea, (CellRange{2, 2, 10, 4}));
}

TEST(TF1Book, SignalsOncePerBatch) {
    TF1Book c1;
    QSignalSpy changed(&c1, &TF1Book::changed);
    QSignalSpy selection(&c1, &TF1Book::selectionChanged);
    c1.SetCellNumber(1, 1, 1);
    EXPECT_EQ(changed.count(), 1);
    {
        // Holds the signals back until the batch is destroyed at the closing brace. The braces are
        // needed: without them the counts below would be read while the batch is still open.
        EditBatch batch(c1.workbook());
        for (int row = 1; row <= 100; ++row) {
            c1.SetRow(row);
            c1.SetCellNumber(row, 2, row);
        }
    }
    // The edit before the batch gave one signal and the hundred edits inside it gave one more. The
    // hundred row moves likewise end in a single selectionChanged.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(selection.count(), 1);
    // Swapping the workbook counts as one change, and the book then reads from the new, empty one.
    c1.replaceWorkbook(std::make_unique<Workbook>());
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(c1.LastRow(), 0);
}

TEST(TF1Book, FontDialogs) {
    ScriptedDialogs dialogs;
    TF1Book c1;
    c1.SetDefaultFont(QStringLiteral("Ms Sans Serif"), 8);
    QString name;
    int size = 0;
    c1.GetDefaultFont(name, size);
    EXPECT_EQ(name, QStringLiteral("Ms Sans Serif"));
    // Sizes are set in points but returned in twentieths of a point: 8 * 20 = 160.
    EXPECT_EQ(size, 160);

    dialogs.answerFont(Dialogs::FontChoice{QStringLiteral("DejaVu Sans"), 10, true});
    c1.ChooseDefaultFont();
    // The dialog has to open with the font in force before the choice.
    EXPECT_EQ(dialogs.shown().at(0).font.family, QStringLiteral("Ms Sans Serif"));
    c1.GetDefaultFont(name, size);
    EXPECT_EQ(std::tie(name, size), std::make_tuple(QStringLiteral("DejaVu Sans"), 200));

    c1.SetSelection(1, 1, 1, 2);
    dialogs.answerFont(Dialogs::FontChoice{QStringLiteral("Liberation Serif"), 12});
    c1.ChooseSelectionFont();
    // A style holds a reference to a font kept in the workbook, so the font is looked up there.
    // The second cell is read to show that the whole selection changed.
    const SheetFont font = c1.workbook().font(c1.activeSheet().style(1, 2).font);
    EXPECT_EQ(font.name, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(font.size, 240);

    // No choice means the dialog was cancelled. That raises EF1Canceled and leaves the default
    // font as it was.
    dialogs.answerFont(std::nullopt);
    try {
        c1.ChooseDefaultFont();
        FAIL() << "a cancelled dialog must raise";
    } catch (const EF1Canceled& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Operation canceled"));
    }
    c1.GetDefaultFont(name, size);
    EXPECT_EQ(name, QStringLiteral("DejaVu Sans"));
}

TEST(TF1Book, FileDialogsGiveNameAndType) {
    ScriptedDialogs dialogs;
    TF1Book c1;
    QString name = QStringLiteral("Sestava1");
    int type = 0;
    // The second argument is the filter picked in the dialog. Filter 1 is xlsx, and since the
    // typed name has no extension, .xlsx is added to it.
    dialogs.answerFile(QStringLiteral("/tmp/prehled"), 1);
    c1.SaveFileDialog(QStringLiteral("Ulož si svou sestavu jako"), name, type);
    EXPECT_EQ(name, QStringLiteral("/tmp/prehled.xlsx"));
    EXPECT_EQ(type, F1FileXlsx);
    // The name variable works both ways: its value on entry is what the dialog proposes, and the
    // chosen path replaces it.
    EXPECT_EQ(dialogs.shown().at(0).file.fileName, QStringLiteral("Sestava1"));
    EXPECT_EQ(dialogs.shown().at(0).caption, QStringLiteral("Ulož si svou sestavu jako"));

    dialogs.answerFile(QStringLiteral("/tmp/stara.xls"), 0);
    c1.SaveFileDialog(QStringLiteral("Ulož"), name, type);
    EXPECT_EQ(std::tie(name, type), std::make_tuple(QStringLiteral("/tmp/stara.xls"), 4));

    // A typed extension of a known type decides; the filter decides for a name without one
    // (or with another extension) and tells which text type a ".txt" is.
    const struct {
        const char* typed;
        int filter;
        const char* name;
        int type;
    } cases[] = {
        {"/tmp/x.xls", 1, "/tmp/x.xls", F1FileExcel97},
        {"/tmp/x.XLSX", 0, "/tmp/x.XLSX", F1FileXlsx},
        {"/tmp/x.txt", 1, "/tmp/x.txt", F1FileTabbedText},
        {"/tmp/x.txt", 3, "/tmp/x.txt", F1FileTabbedTextValues},
        {"/tmp/x", 3, "/tmp/x.txt", F1FileTabbedTextValues},
        {"/tmp/x.2024", 1, "/tmp/x.2024", F1FileXlsx},
    };
    // In /tmp/x.2024 the ending is no known type, so the name stays as typed and filter 1 supplies
    // the type. In /tmp/x.XLSX the extension is recognised whatever its case and overrules filter
    // 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.answerFile(QString::fromLatin1(c.typed), c.filter);
        c1.SaveFileDialog(QStringLiteral("Ulož"), name, type);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        EXPECT_EQ(type, c.type);
    }

    // Cancelling the open dialog raises the same error as cancelling a font dialog, so callers
    // have to expect it.
    dialogs.answerFile(std::nullopt);
    EXPECT_THROW(c1.OpenFileDialog(QStringLiteral("Otevři svou sestavu"), nullptr, name),
                 EF1Canceled);
    dialogs.answerFile(QStringLiteral("/tmp/a.xls"));
    c1.OpenFileDialog(QStringLiteral("Otevři svou sestavu"), nullptr, name);
    EXPECT_EQ(name, QStringLiteral("/tmp/a.xls"));
}

} // namespace
