// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sheet/files/SampleBook.h"

#include "sheet/model/Workbook.h"

#include <gtest/gtest.h>

std::unique_ptr<Workbook> makeSampleBook() {
    auto book = std::make_unique<Workbook>();
    Sheet& s = book->sheet(1);
    s.setText(1, 1, QStringLiteral("Přehled tržeb – žluťoučký kůň"));
    SheetFont bold = book->defaultFont();
    bold.bold = true;
    bold.size = 280;
    bold.color = 0xFF1F4E79; // not in the built-in palette
    const auto boldFont = book->internFont(bold);
    s.formatRange(CellRange::cell(1, 1), [boldFont](CellStyle& st) { st.font = boldFont; });
    s.setText(3, 1, QStringLiteral("Název"));
    s.setText(3, 2, QStringLiteral("Skryto"));
    s.setText(3, 3, QStringLiteral("Částka"));
    s.formatRange({3, 1, 3, 3}, [](CellStyle& st) {
        st.hAlign = CellStyle::Center;
        st.bottom = {1, 0xFF000000};
    });
    const double amounts[] = {1234.5, -20.25, 0.1, 100000};
    for (int i = 0; i < 4; ++i) {
        s.setText(4 + i, 1, QStringLiteral("Položka %1").arg(i + 1));
        s.setNumber(4 + i, 2, i);
        s.setNumber(4 + i, 3, amounts[i]);
    }
    s.formatRange({4, 3, 8, 3}, [](CellStyle& st) {
        st.numberFormat = CellStyle::FormatAmount;
        st.hAlign = CellStyle::Right;
    });
    s.setFormula(8, 3, QStringLiteral("SUM(C4:C7)"));
    s.setText(8, 1, QStringLiteral("Celkem"));
    s.formatRange(CellRange::cell(5, 1), [](CellStyle& st) {
        st.pattern = 18;
        st.patternFore = 0xFFFF0000;
        st.patternBack = 0xFFFFFFFF;
    });
    s.formatRange(CellRange::cell(6, 1), [](CellStyle& st) {
        st.pattern = 1;
        st.patternFore = 0xFFFFFF00;
        st.locked = false;
    });
    s.setColumnWidth(1, 40 * 256);
    s.setColumnWidth(3, 15 * 256);
    s.setColumnHidden(2, true);
    s.setRowHeight(1, 400);
    s.setRowHidden(7, true);
    s.setFixedRows(3);
    s.setProtected(true);
    PrintSettings p;
    p.header = QStringLiteral("&CSestava");
    p.footer = QStringLiteral("&RStrana &P");
    p.topMargin = 0.5;
    p.leftMargin = 0.25;
    p.bottomMargin = 0.75;
    p.rightMargin = 0.3;
    p.hCenter = true;
    p.gridLines = true;
    p.leftToRight = true;
    p.noColor = true;
    p.landscape = true;
    p.rowHeading = true;
    p.colHeading = true;
    p.fitToPages = true;
    p.pagesWide = 1;
    p.pagesTall = 3;
    p.scale = 80;
    p.printArea = {1, 1, 8, 3};
    s.setPrint(p);

    book->insertSheets(2, 1);
    Sheet& t = book->sheet(2);
    t.setText(1, 1, QStringLiteral("Z listu 1"));
    t.setFormula(1, 2, QStringLiteral("List1!C8*2"));
    t.setFormula(2, 2, QStringLiteral("ROUND(List1!C4/3,2)+IF(B1>0,1,0)"));
    t.setNumber(3, 2, 3.14159);
    t.setBool(4, 2, true);
    t.setColumnWidth(1, 12 * 256);
    book->insertSheets(3, 1);
    book->sheet(3).setText(1, 1, QStringLiteral("skrytý"));
    book->sheet(3).setHidden(true);
    book->setDefaultRowHeight(300);
    return book;
}

void expectSampleContent(const Workbook& back, const SampleTolerance& tolerance) {
    auto expectSize = [&](int actual, int expected) {
        EXPECT_NEAR(actual, expected, expected * tolerance.sizePercent / 100.0);
    };
    ASSERT_EQ(back.sheetCount(), 3);
    const Sheet& s = back.sheet(1);
    EXPECT_EQ(s.name(), QStringLiteral("List1"));
    EXPECT_EQ(s.text(1, 1), QStringLiteral("Přehled tržeb – žluťoučký kůň"));
    EXPECT_EQ(s.formulaText(8, 3), QStringLiteral("SUM(C4:C7)"));
    EXPECT_DOUBLE_EQ(s.value(8, 3).number, 101214.35);
    EXPECT_EQ(s.formattedText(4, 3), QStringLiteral("1\u00A0234,50"));
    expectSize(s.columnWidth(1), 40 * 256);
    expectSize(s.columnWidth(3), 15 * 256);
    EXPECT_TRUE(s.columnHidden(2));
    EXPECT_FALSE(s.columnHidden(3));
    expectSize(s.rowHeight(1), 400);
    EXPECT_EQ(s.rowHeight(2), 300);
    EXPECT_TRUE(s.rowHidden(7));
    EXPECT_FALSE(s.rowHidden(6));
    if (tolerance.frozenPanes) {
        EXPECT_EQ(s.fixedRows(), 3);
    }
    EXPECT_TRUE(s.isProtected());
    EXPECT_FALSE(s.canEdit(5, 1));
    EXPECT_TRUE(s.canEdit(6, 1));
    if (tolerance.exactFills) {
        EXPECT_EQ(s.style(5, 1).pattern, 18);
        EXPECT_EQ(s.style(5, 1).patternFore, 0xFFFF0000u);
    } else { // a sparse red pattern over white, as one solid colour
        EXPECT_NE(s.style(5, 1).pattern, 0);
    }
    EXPECT_EQ(s.style(6, 1).pattern, 1);
    EXPECT_EQ(s.style(6, 1).patternFore, 0xFFFFFF00u);
    EXPECT_EQ(s.style(3, 2).bottom.style, 1);
    EXPECT_EQ(s.style(3, 1).hAlign, CellStyle::Center);
    EXPECT_EQ(s.style(4, 3).hAlign, CellStyle::Right);
    const SheetFont title = back.font(s.style(1, 1).font);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.size, 280);
    EXPECT_EQ(title.color, 0xFF1F4E79u);
    EXPECT_EQ(s.print().printArea, (CellRange{1, 1, 8, 3}));

    const Sheet& t = back.sheet(2);
    EXPECT_EQ(t.formulaText(1, 2), QStringLiteral("List1!C8*2"));
    EXPECT_EQ(t.formulaText(2, 2), QStringLiteral("ROUND(List1!C4/3,2)+IF(B1>0,1,0)"));
    EXPECT_DOUBLE_EQ(t.value(1, 2).number, 202428.7);
    EXPECT_DOUBLE_EQ(t.value(2, 2).number, 412.5);
    EXPECT_EQ(t.value(4, 2), CellValue::ofBool(true));
    expectSize(t.columnWidth(1), 12 * 256);
    EXPECT_FALSE(s.isHidden());
    EXPECT_FALSE(t.isHidden());
    EXPECT_TRUE(back.sheet(3).isHidden());
    EXPECT_EQ(back.sheet(3).text(1, 1), QStringLiteral("skrytý"));
}
