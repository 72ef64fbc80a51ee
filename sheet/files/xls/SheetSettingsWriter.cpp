// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/SheetSettingsWriter.h"

#include "sheet/files/xls/BiffIds.h"
#include "sheet/files/xls/BiffStream.h"
#include "sheet/files/xls/ByteWriter.h"
#include "sheet/model/Workbook.h"

#include <algorithm>

namespace {

// Translates the settings of a sheet and its book into BIFF records, each filled in a byte buffer
// and then handed to the stream. The caller writes one group before the cells and the other after
// them. Model rows and columns count from 1 and the file's from 0, hence the subtractions. The
// pane and selection records derive the active pane separately from the frozen counts, and the two
// must agree for the reader to pick the right selection.
void u16Record(BiffStream& out, uint16_t id, uint16_t value) {
    ByteWriter w;
    w.u16(value);
    out.record(id, w.data());
}

void f64Record(BiffStream& out, uint16_t id, double value) {
    ByteWriter w;
    w.f64(value);
    out.record(id, w.data());
}

// Text beyond 255 UTF-16 units is cut off. Empty text still writes a record, but with no data,
// which SheetSettingsReader takes as an empty string.
void textRecord(BiffStream& out, uint16_t id, const QString& text) {
    ByteWriter w;
    if (!text.isEmpty())
        w.unicodeString(text.left(255));
    out.record(id, w.data());
}

} // namespace

void SheetSettingsWriter::writeBeforeCells(BiffStream& out) const {
    writeCalculation(out);
    writePrint(out);
    if (m_sheet.isProtected())
        u16Record(out, biff::Protect, 1);
}

void SheetSettingsWriter::writeCalculation(BiffStream& out) const {
    u16Record(out, biff::CalcMode, 1);
    u16Record(out, biff::CalcCount, 100);
    u16Record(out, biff::RefMode, 1);
    u16Record(out, biff::Iteration, 0);
    f64Record(out, biff::Delta, 0.001);
    u16Record(out, biff::SaveRecalc, 1);
}

void SheetSettingsWriter::writePrint(BiffStream& out) const {
    const PrintSettings& p = m_sheet.print();
    // The file has one flag for both headings, so showing either one turns on both when the file
    // is read back.
    u16Record(out, biff::PrintHeaders, p.rowHeading || p.colHeading ? 1 : 0);
    u16Record(out, biff::PrintGridlines, p.gridLines ? 1 : 0);
    u16Record(out, biff::GridSet, 1);
    ByteWriter guts;
    guts.zeros(8);
    out.record(biff::Guts, guts.data());
    ByteWriter rowHeight;
    rowHeight.u16(0);
    rowHeight.u16(uint16_t(m_book.defaultRowHeight()));
    out.record(biff::DefaultRowHeight, rowHeight.data());
    // The constant leaves bit 0x0100 clear, so that bit depends on the page fitting alone: 0x05C1
    // with it, 0x04C1 without.
    u16Record(out, biff::WsBool, uint16_t(0x04C1 | (p.fitToPages ? 0x0100 : 0)));
    textRecord(out, biff::Header, p.header);
    textRecord(out, biff::Footer, p.footer);
    u16Record(out, biff::HCenter, p.hCenter ? 1 : 0);
    u16Record(out, biff::VCenter, p.vCenter ? 1 : 0);
    f64Record(out, biff::LeftMargin, p.leftMargin);
    f64Record(out, biff::RightMargin, p.rightMargin);
    f64Record(out, biff::TopMargin, p.topMargin);
    f64Record(out, biff::BottomMargin, p.bottomMargin);
    ByteWriter setup;
    setup.u16(9); // A4
    setup.u16(uint16_t(std::clamp(p.scale, 10, 400)));
    setup.u16(1);
    setup.u16(uint16_t(std::clamp(p.pagesWide, 0, 32767)));
    setup.u16(uint16_t(std::clamp(p.pagesTall, 0, 32767)));
    // Bit 0x02 means portrait, so landscape leaves it clear: portrait pages ordered left to right
    // give 0x03. Bit 0x04 stays clear, otherwise a reader would disregard the scale and
    // orientation.
    setup.u16(
        uint16_t((p.leftToRight ? 0x01 : 0) | (p.landscape ? 0 : 0x02) | (p.noColor ? 0x08 : 0)));
    setup.u16(600);
    setup.u16(600);
    setup.f64(p.headerMargin);
    setup.f64(p.footerMargin);
    setup.u16(1);
    out.record(biff::Setup, setup.data());
}

void SheetSettingsWriter::writeAfterCells(BiffStream& out, bool active) const {
    const bool frozen = m_sheet.fixedRows() > 0 || m_sheet.fixedCols() > 0;
    ByteWriter w;
    // For an active, frozen sheet with grid lines and headings the flags come to 0x07BE. Bit 0x08
    // within 0x0108 is the one that tells a reader to treat the pane as frozen.
    w.u16(uint16_t((m_sheet.showGridLines() ? 0x02 : 0) |
                   (m_sheet.showRowHeading() || m_sheet.showColHeading() ? 0x04 : 0) |
                   (frozen ? 0x0108 : 0) | 0x10 | 0x20 | 0x80 | (active ? 0x0600 : 0)));
    w.u16(uint16_t(m_sheet.topRow() - 1));
    w.u16(uint16_t(m_sheet.leftCol() - 1));
    w.u32(64);
    w.u16(0);
    w.u16(0);
    w.u32(0);
    out.record(biff::Window2, w.data());
    // A scale of 100 needs no record; any other is written as a fraction of 100, so 75 is stored
    // as 75/100.
    if (m_book.viewScale() != 100) {
        ByteWriter scl;
        scl.u16(uint16_t(m_book.viewScale()));
        scl.u16(100);
        out.record(biff::Scl, scl.data());
    }
    if (frozen)
        writePane(out);
    writeSelection(out);
}

void SheetSettingsWriter::writePane(BiffStream& out) const {
    const int rows = m_sheet.fixedRows();
    const int cols = m_sheet.fixedCols();
    ByteWriter w;
    w.u16(uint16_t(cols));
    w.u16(uint16_t(rows));
    // The scrolling part cannot begin inside the frozen rows: with 2 fixed rows and top row 1, the
    // result is 2, the third row counted from 0. The columns work the same way.
    w.u16(uint16_t(std::max(rows, m_sheet.topRow() - 1)));
    w.u16(uint16_t(std::max(cols, m_sheet.leftCol() - 1)));
    // The active pane is the bottom right one (0) when both directions are frozen, the bottom one
    // (2) for rows only, and the top right one (1) for columns only.
    w.u16(rows > 0 && cols > 0 ? 0 : (rows > 0 ? 2 : 1));
    out.record(biff::Pane, w.data());
}

void SheetSettingsWriter::writeSelection(BiffStream& out) const {
    const int rows = m_sheet.fixedRows();
    const int cols = m_sheet.fixedCols();
    const uint8_t pane = rows > 0 && cols > 0 ? 0 : rows > 0 ? 2 : cols > 0 ? 1 : 3;
    const Selection& selection = m_sheet.selection();
    // One record holds at most 1365 rectangles.
    const int count = std::min(selection.count(), 1365);
    ByteWriter w;
    w.u8(pane);
    w.u16(uint16_t(selection.row() - 1));
    w.u16(uint16_t(selection.col() - 1));
    // The last rectangle written is named as the one holding the current cell, as an index from 0.
    w.u16(uint16_t(count - 1));
    w.u16(uint16_t(count));
    for (int i = 0; i < count; ++i) {
        const CellRange& r = selection.range(i);
        w.u16(uint16_t(r.row1 - 1));
        w.u16(uint16_t(r.row2 - 1));
        // Columns take one byte each, so column 256, stored as 255, is the last that fits.
        w.u8(uint8_t(r.col1 - 1));
        w.u8(uint8_t(r.col2 - 1));
    }
    out.record(biff::Selection, w.data());
}
