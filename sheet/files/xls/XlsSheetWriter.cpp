// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/XlsSheetWriter.h"

#include "sheet/files/ColumnRuns.h"
#include "sheet/files/xls/BiffIds.h"
#include "sheet/files/xls/BiffStream.h"
#include "sheet/files/xls/ByteWriter.h"
#include "sheet/files/xls/FormulaWriter.h"
#include "sheet/files/xls/RkNumber.h"
#include "sheet/files/xls/SheetSettingsWriter.h"
#include "sheet/files/xls/SstWriter.h"
#include "sheet/files/xls/XlsStyleWriter.h"
#include "sheet/model/Workbook.h"

#include <algorithm>

namespace {

// Turns a model sheet into a BIFF substream. collectShared has to run over the whole book before
// any write: it fills the string and sheet reference tables and evaluates the formulas, so that
// writing only looks up what is already there. write then keeps a fixed order of settings,
// columns, dimensions, row blocks and closing settings between BOF and EOF. Within a block the ROW
// records come before the cells of those rows. Cell positions are 1-based in the model and
// zero-based in the file.
constexpr int RowBlock = 32;

/// A cell record's data: the cell's place and format, then its value (14 bytes at most).
class CellRecord : public SmallRecord<16> {
public:
    // The cell in row 1, column 3 is stored as 0 and 2.
    CellRecord(int row, int col, uint16_t xf) {
        u16(uint16_t(row - 1));
        u16(uint16_t(col - 1));
        u16(xf);
    }
};

/// The eight bytes of a formula's cached value; a text value follows in a STRING record.
QByteArray cachedValue(const CellValue& value) {
    ByteWriter w;
    // A number returns at once, as its double fills all eight bytes. The other kinds write six
    // bytes, beginning with the code of the kind, and share the 0xFFFF mark at the end: TRUE
    // becomes 01 00 01 00 00 00 FF FF.
    switch (value.kind) {
    case CellValue::Kind::Number:
        w.f64(value.number);
        return w.data();
    case CellValue::Kind::Text:
        // Code 0 announces a STRING record, and writeFormula writes none for an empty text, so
        // that one needs code 3.
        w.u8(value.text.isEmpty() ? 3 : 0);
        w.zeros(5);
        break;
    case CellValue::Kind::Bool:
        w.u8(1);
        w.u8(0);
        w.u8(value.number != 0);
        w.zeros(3);
        break;
    case CellValue::Kind::Error:
        w.u8(2);
        w.u8(0);
        w.u8(uint8_t(value.error));
        w.zeros(3);
        break;
    case CellValue::Kind::Empty:
        w.u8(3);
        w.zeros(5);
        break;
    }
    w.u16(0xFFFF);
    return w.data();
}

} // namespace

XlsSheetWriter::XlsSheetWriter(const Workbook& book, const XlsStyleWriter& styles,
                               const SstWriter& sst, ExternSheets& externs)
    : m_book(book), m_styles(styles), m_sst(sst), m_externs(externs) {}

void XlsSheetWriter::collectShared(const Workbook& book, SstWriter& sst, ExternSheets& externs) {
    for (int i = 1; i <= book.sheetCount(); ++i) {
        const Sheet& sheet = book.sheet(i);
        for (int r = 1; r <= sheet.rowSlots(); ++r) {
            for (const Cell& cell : sheet.row(r)->cells) {
                if (cell.kind == Cell::Kind::Text) {
                    sst.add(cell.text);
                } else if (cell.kind == Cell::Kind::Formula) {
                    sheet.value(r, cell.col); // computed now, read alike by every writer
                    // The tokens are dropped here; the call is made so that the sheets they refer
                    // to enter the reference table.
                    if (const Formula* formula = sheet.formula(r, cell.col))
                        FormulaWriter(book, externs).tokens(*formula, sheet.id());
                }
            }
        }
    }
}

void XlsSheetWriter::write(int sheetIndex, BiffStream& out) const {
    const Sheet& sheet = m_book.sheet(sheetIndex);
    ByteWriter bof;
    bof.u16(0x0600);
    bof.u16(0x0010); // worksheet
    bof.u16(0x0DBB);
    bof.u16(0x07CC);
    bof.u32(0x000000C1);
    bof.u32(0x00000306);
    out.record(biff::Bof, bof.data());
    SheetSettingsWriter settings(m_book, sheet);
    settings.writeBeforeCells(out);
    writeColumns(out, sheet);
    writeDimensions(out, sheet);
    writeRows(out, sheet);
    settings.writeAfterCells(out, sheetIndex == m_book.activeSheetIndex());
    out.record(biff::Eof, {});
}

void XlsSheetWriter::writeColumns(BiffStream& out, const Sheet& sheet) const {
    ByteWriter def;
    // DEFCOLWIDTH counts whole characters, the model 256ths of one, so a fraction is lost: 2304
    // and 2400 both give 9.
    def.u16(uint16_t(sheet.defaultColumnWidth() / 256));
    out.record(biff::DefColWidth, def.data());
    // Every column gets its width, so a reader need not guess the padding of the default.
    for (const ColumnRun& run : columnRuns(sheet)) {
        ByteWriter w;
        w.u16(uint16_t(run.first));
        w.u16(uint16_t(run.last));
        w.u16(uint16_t(run.width));
        w.u16(XlsStyleWriter::FirstCellXf);
        // Bit 0 hides the columns and bit 1 marks a width of their own; a hidden run with its own
        // width has 0x03.
        w.u16(uint16_t((run.hidden ? 0x01 : 0) | (run.own ? 0x02 : 0)));
        w.u16(0);
        out.record(biff::ColInfo, w.data());
    }
}

void XlsSheetWriter::writeDimensions(BiffStream& out, const Sheet& sheet) const {
    // These starting values stand for "no cell found"; a sheet without cells ends up with four
    // zeros.
    int firstRow = 0, lastRow = -1, firstCol = Sheet::MaxCol, lastCol = -1;
    for (int r = 1; r <= sheet.rowSlots(); ++r) {
        const SheetRow* row = sheet.row(r);
        if (!row || row->cells.empty())
            continue;
        if (lastRow < 0)
            firstRow = r - 1;
        lastRow = r - 1;
        // Looking only at the first and last cell relies on a row's cells being sorted by column.
        firstCol = std::min(firstCol, int(row->cells.front().col) - 1);
        lastCol = std::max(lastCol, int(row->cells.back().col) - 1);
    }
    ByteWriter w;
    w.u32(uint32_t(firstRow));
    // The ends are stored as one past the last: cells from B2 to D5 give rows 1 to 5 and columns 1
    // to 4.
    w.u32(uint32_t(lastRow + 1));
    w.u16(uint16_t(lastCol < 0 ? 0 : firstCol));
    w.u16(uint16_t(lastCol + 1));
    w.u16(0);
    out.record(biff::Dimensions, w.data());
}

void XlsSheetWriter::writeRows(BiffStream& out, const Sheet& sheet) const {
    // The last block may be shorter: 70 row slots give 1-32, 33-64 and 65-70.
    for (int first = 1; first <= sheet.rowSlots(); first += RowBlock) {
        const int last = std::min(sheet.rowSlots(), first + RowBlock - 1);
        writeRowRecords(out, sheet, first, last);
        for (int r = first; r <= last; ++r)
            writeCells(out, sheet, r);
    }
}

void XlsSheetWriter::writeRowRecords(BiffStream& out, const Sheet& sheet, int first,
                                     int last) const {
    const int defaultHeight = m_book.defaultRowHeight();
    for (int r = first; r <= last; ++r) {
        const SheetRow* row = sheet.row(r);
        if (!row)
            continue;
        const bool own = row->height != SheetRow::NoOwnHeight;
        // A row without cells still needs a record if it is hidden or has its own height, or that
        // setting would be lost.
        if (row->cells.empty() && !own && !row->hidden)
            continue;
        SmallRecord<16> w;
        w.u16(uint16_t(r - 1));
        w.u16(uint16_t(row->cells.empty() ? 0 : row->cells.front().col - 1));
        // The end column is one past the last, which in zero-based counting equals the model's
        // 1-based number, hence no - 1 here: cells from B to D give 1 and 4.
        w.u16(uint16_t(row->cells.empty() ? 0 : row->cells.back().col));
        // The top bit says that the height is the default one, so an own height is kept to the
        // lower 15 bits. A default of 300 is written as 0x812C.
        w.u16(own ? uint16_t(row->height & 0x7FFF) : uint16_t(defaultHeight | 0x8000));
        w.u16(0);
        w.u16(0);
        // 0x20 hides the row and 0x40 marks its own height; a row with both gets 0x0160.
        w.u16(uint16_t(0x0100 | (row->hidden ? 0x20 : 0) | (own ? 0x40 : 0)));
        w.u16(XlsStyleWriter::FirstCellXf);
        w.write(out, biff::Row);
    }
}

void XlsSheetWriter::writeCells(BiffStream& out, const Sheet& sheet, int r) const {
    const SheetRow* row = sheet.row(r);
    if (!row)
        return;
    for (const Cell& cell : row->cells) {
        const uint16_t xf = m_styles.xfIndex(cell.style);
        CellRecord w(r, cell.col, xf);
        switch (cell.kind) {
        case Cell::Kind::Empty:
            w.write(out, biff::Blank);
            break;
        case Cell::Kind::Text:
            w.u32(m_sst.indexOf(cell.text));
            w.write(out, biff::LabelSst);
            break;
        case Cell::Kind::Number:
            // An RK takes four bytes instead of eight; a number that encode cannot put into one is
            // written as a full double.
            if (const auto rk = RkNumber::encode(cell.number)) {
                w.u32(*rk);
                w.write(out, biff::Rk);
            } else {
                w.f64(cell.number);
                w.write(out, biff::Number);
            }
            break;
        case Cell::Kind::Bool:
            w.u8(cell.number != 0 ? 1 : 0);
            // The second byte separates the two uses of BOOLERR: 0 for a boolean, 1 for an error
            // code.
            w.u8(0);
            w.write(out, biff::BoolErr);
            break;
        case Cell::Kind::Error:
            w.u8(cell.error);
            w.u8(1);
            w.write(out, biff::BoolErr);
            break;
        // Tokens vary in length and do not fit the small fixed record, so writeFormula builds its
        // own and the one begun above is not written.
        case Cell::Kind::Formula:
            writeFormula(out, sheet, r, cell.col, xf);
            break;
        }
    }
}

void XlsSheetWriter::writeFormula(BiffStream& out, const Sheet& sheet, int row, int col,
                                  uint16_t xf) const {
    const Formula* formula = sheet.formula(row, col);
    const CellValue value = sheet.value(row, col);
    // The same tokens were built in collectShared, so the sheets they refer to are already in the
    // table.
    const QByteArray tokens =
        formula ? FormulaWriter(m_book, m_externs).tokens(*formula, sheet.id()) : QByteArray();
    ByteWriter w;
    w.u16(uint16_t(row - 1));
    w.u16(uint16_t(col - 1));
    w.u16(xf);
    w.bytes(cachedValue(value));
    w.u16(0);
    w.u32(0);
    w.u16(uint16_t(tokens.size()));
    w.bytes(tokens);
    out.record(biff::Formula, w.data());
    // The STRING has to follow its FORMULA directly, as a reader looks for it in the very next
    // record.
    if (value.kind == CellValue::Kind::Text && !value.text.isEmpty()) {
        ByteWriter s;
        // 32767 characters is the most an Excel cell can hold.
        s.unicodeString(value.text.left(32767));
        out.record(biff::String, s.data());
    }
}
