// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/XlsSheetReader.h"

#include "sheet/files/xls/BiffIds.h"
#include "sheet/files/xls/BiffRecordReader.h"
#include "sheet/files/xls/ByteReader.h"
#include "sheet/files/xls/FormulaReader.h"
#include "sheet/files/xls/RkNumber.h"
#include "sheet/files/xls/SheetSettingsReader.h"
#include "sheet/files/xls/XlsGlobals.h"
#include "sheet/files/xls/XlsStyleReader.h"
#include "sheet/model/Workbook.h"

namespace {
// Decodes the records of one sheet into model cells in a single pass. Outside embedded substreams
// each record is offered to the settings reader first; formulas and multi-cell records then go to
// their own methods, and single-cell ones are decoded in place. Positions are zero-based in the
// file and become 1-based at the model calls. A cell gets its value before its style, and the
// collected settings are applied after the last record.
constexpr uint16_t RString = 0x00D6;

bool inSheet(int row, int col) {
    return row >= 0 && row < Sheet::MaxRow && col >= 0 && col < Sheet::MaxCol;
}

// 0x0F, the code of #VALUE!, has no case of its own: it reaches the default together with unknown
// codes.
CellError errorOf(uint8_t code) {
    switch (code) {
    case 0x00:
        return CellError::Null;
    case 0x07:
        return CellError::Div0;
    case 0x17:
        return CellError::Ref;
    case 0x1D:
        return CellError::Name;
    case 0x24:
        return CellError::Num;
    case 0x2A:
        return CellError::NA;
    default:
        return CellError::Value;
    }
}
} // namespace

// Style 0 is the default and is not set, so a blank record with it leaves the cell as it was.
void XlsSheetReader::style(Sheet& sheet, int row, int col, uint16_t xf) const {
    const uint32_t s = m_styles.style(xf);
    if (s != 0)
        sheet.setStyleIndex(row + 1, col + 1, s);
}

void XlsSheetReader::read(BiffRecordReader& records, Sheet& sheet, int boundSheet,
                          bool bookWide) const {
    SheetSettingsReader settings(m_globals.text);
    // The print areas come from the globals and are keyed by BOUNDSHEET index, not by the
    // workbook's sheet index.
    if (const auto it = m_globals.printAreas.find(boundSheet); it != m_globals.printAreas.end())
        settings.print().printArea = it->second;
    int nested = 0;
    while (records.next()) {
        const uint16_t id = records.id();
        if (id == biff::Bof) { // an embedded chart: skip to its EOF
            ++nested;
            continue;
        }
        if (id == biff::Eof) {
            // The count is compared before it is lowered: the EOF of one embedded chart finds 1
            // and leaves 0, and the next EOF finds 0 and ends the sheet.
            if (nested-- == 0)
                break;
            continue;
        }
        if (nested > 0 || settings.read(id, records.data()))
            continue;
        if (id == biff::Formula) {
            readFormula(records, sheet);
            continue;
        }
        ByteReader in(records.data());
        if (id == biff::MulRk || id == biff::MulBlank) {
            readMulti(id, in, sheet, records.data().size());
            continue;
        }
        // Only these records are decoded as row, column and XF below; the rest must be passed over
        // before those reads.
        if (id != biff::LabelSst && id != biff::Label && id != RString && id != biff::Number &&
            id != biff::Rk && id != biff::BoolErr && id != biff::Blank)
            continue;
        const int row = in.u16(), col = in.u16();
        const uint16_t xf = in.u16();
        if (!inSheet(row, col))
            continue;
        switch (id) {
        case biff::LabelSst: {
            const uint32_t index = in.u32();
            // An index beyond the string table gives an empty text, not an error.
            sheet.setText(row + 1, col + 1,
                          index < uint32_t(m_globals.sst.size()) ? m_globals.sst[index]
                                                                 : QString());
            break;
        }
        case biff::Label:
        case RString:
            sheet.setText(row + 1, col + 1, m_globals.text.string(in));
            break;
        case biff::Number:
            sheet.setNumber(row + 1, col + 1, in.f64());
            break;
        case biff::Rk:
            sheet.setNumber(row + 1, col + 1, RkNumber::decode(in.u32()));
            break;
        case biff::BoolErr: {
            const uint8_t value = in.u8();
            // The second byte tells what the first one means: 07 01 is the error Div0, 01 00 is
            // TRUE.
            if (in.u8())
                sheet.setError(row + 1, col + 1, errorOf(value));
            else
                sheet.setBool(row + 1, col + 1, value != 0);
            break;
        }
        default:
            break; // a blank: the format only
        }
        style(sheet, row, col, xf);
    }
    settings.apply(sheet, bookWide);
}

// Cells lie side by side in one row. The six bytes outside the cell entries are the row, the first
// column and, at the end, the last column, which is not read: a MULRK of 24 bytes holds (24 - 6) /
// 6 = 3 cells.
void XlsSheetReader::readMulti(uint16_t id, ByteReader& in, Sheet& sheet, qsizetype size) const {
    const int row = in.u16();
    int col = in.u16();
    const int perCell = id == biff::MulRk ? 6 : 2;
    const qsizetype cells = (size - 6) / perCell;
    for (qsizetype i = 0; i < cells; ++i, ++col) {
        // The entry is read before the bounds check, so that a skipped cell does not shift the
        // ones after it.
        const uint16_t xf = in.u16();
        const uint32_t rk = id == biff::MulRk ? in.u32() : 0;
        if (!inSheet(row, col))
            continue;
        if (id == biff::MulRk)
            sheet.setNumber(row + 1, col + 1, RkNumber::decode(rk));
        style(sheet, row, col, xf);
    }
}

void XlsSheetReader::readFormula(BiffRecordReader& records, Sheet& sheet) const {
    ByteReader in(records.data());
    const int row = in.u16(), col = in.u16();
    const uint16_t xf = in.u16();
    uint8_t value[8];
    for (uint8_t& b : value)
        b = in.u8();
    in.skip(6);
    const int size = in.u16();
    // The stated length is capped at what the record still holds.
    QByteArray tokens(qsizetype(std::min<qsizetype>(size, in.remaining())), '\0');
    for (char& b : tokens)
        b = char(in.u8());
    QString cachedText;
    // FF FF in the last two bytes would make the double a NaN, so the mark cannot be mistaken for
    // an ordinary number; the first byte then gives the kind of result.
    const bool special = value[6] == 0xFF && value[7] == 0xFF;
    // A text result lies in the STRING record right after the formula. It is taken before the
    // bounds check and whether or not the formula itself can be read.
    if (special && value[0] == 0 && records.nextId() == biff::String) {
        records.next();
        ByteReader text(records.dataWithContinues());
        cachedText = m_globals.text.string(text);
    }
    if (!inSheet(row, col))
        return;
    // Excel 5/95 formulas are tokens of another shape: their cached results are read.
    if (const auto formula = m_globals.text.isBiff5() ? std::nullopt : m_formulas.read(tokens)) {
        sheet.setFormula(row + 1, col + 1, *formula);
    } else if (!special) {
        ByteReader number(QByteArray(reinterpret_cast<const char*>(value), 8));
        sheet.setNumber(row + 1, col + 1, number.f64());
    } else if (value[0] == 1) {
        sheet.setBool(row + 1, col + 1, value[2] != 0);
    } else if (value[0] == 2) {
        sheet.setError(row + 1, col + 1, errorOf(value[2]));
    } else {
        // Kind 0 has its text from the STRING record; for kind 3, an empty text, cachedText was
        // never filled.
        sheet.setText(row + 1, col + 1, cachedText);
    }
    style(sheet, row, col, xf);
}
