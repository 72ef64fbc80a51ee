// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/XlsGlobalsReader.h"

#include "sheet/files/SheetFileError.h"
#include "sheet/files/xls/BiffIds.h"
#include "sheet/files/xls/BiffRecordReader.h"
#include "sheet/files/xls/ByteReader.h"

namespace {

// Reads the workbook-wide records, from the opening BOF to the first EOF, into one XlsGlobals. The
// version in BOF is settled first, because it decides how strings and XF records are laid out. A
// switch then passes each record to its decoder, which appends to the shared result, so positions
// in the font, XF, sheet and string lists serve as the indices other records use. Print areas may
// look up external sheet entries, which must have been read by then.
void readFont(ByteReader in, XlsGlobals& g) {
    SheetFont font;
    font.size = in.u16();
    const uint16_t flags = in.u16();
    font.italic = flags & 0x02;
    font.strikeOut = flags & 0x08;
    const uint16_t color = in.u16();
    // The file stores a weight rather than a flag: 400 is normal and 700 bold, so 600 and above
    // count as bold.
    font.bold = in.u16() >= 600;
    in.u16();
    font.underline = in.u8() != 0;
    in.skip(3);
    font.name = g.text.shortString(in);
    // The fifth font in the file is referred to as 5. A copy of font 0 fills place 4 in both
    // lists, so that XF font numbers can index them directly and fonts stay paired with their
    // colours.
    if (g.fonts.size() == 4) { // BIFF has no font 4
        g.fonts.push_back(g.fonts.front());
        g.fontColors.push_back(g.fontColors.front());
    }
    g.fonts.push_back(font);
    g.fontColors.push_back(color);
}

// The fields every XF starts with, in Excel 97 as in Excel 5/95: font, number format,
// protection and alignment.
XlsXf readXfStart(ByteReader& in) {
    // The reader is taken by reference, so the caller goes on right after these 7 bytes.
    XlsXf xf;
    xf.font = in.u16();
    xf.format = in.u16();
    const uint16_t protection = in.u16();
    xf.locked = protection & 0x01;
    xf.hidden = protection & 0x02;
    xf.style = protection & 0x04;
    const uint8_t align = in.u8();
    xf.hAlign = align & 0x07;
    xf.wrap = align & 0x08;
    // An alignment byte of 0x29 splits into horizontal 1, wrapping on and vertical 2.
    xf.vAlign = (align >> 4) & 0x07;
    return xf;
}

// Excel 5/95 packs the same XF fields in 16 bytes, in another order.
void readBiff5Xf(ByteReader in, XlsGlobals& g) {
    XlsXf xf = readXfStart(in);
    // Orientation 1 (letters stacked) has no angle; 2 and 3 turn the text by 90 degrees.
    const uint8_t orientation = in.u8() & 0x03;
    // The result uses the BIFF8 scale, where 255 means stacked letters, up to 90 turns
    // counterclockwise, and 180 stands for 90 degrees clockwise.
    xf.rotation = orientation == 1 ? 255 : orientation == 2 ? 90 : orientation == 3 ? 180 : 0;
    const uint32_t fill = in.u32();
    const uint32_t lines = in.u32();
    xf.patternFore = uint8_t(fill & 0x7F);
    xf.patternBack = uint8_t((fill >> 7) & 0x7F);
    xf.pattern = uint8_t((fill >> 16) & 0x3F);
    // The bottom line shares the word with the fill, while the other three sides come from the
    // second word. Array places are left, right, top, bottom, whatever the order in the file.
    xf.border[3] = uint8_t((fill >> 22) & 0x07);
    xf.borderColor[3] = uint8_t((fill >> 25) & 0x7F);
    xf.border[2] = uint8_t(lines & 0x07);
    xf.border[0] = uint8_t((lines >> 3) & 0x07);
    xf.border[1] = uint8_t((lines >> 6) & 0x07);
    xf.borderColor[2] = uint8_t((lines >> 9) & 0x7F);
    xf.borderColor[0] = uint8_t((lines >> 16) & 0x7F);
    xf.borderColor[1] = uint8_t((lines >> 23) & 0x7F);
    g.xfs.push_back(xf);
}

void readXf(ByteReader in, XlsGlobals& g) {
    if (g.text.isBiff5()) {
        readBiff5Xf(std::move(in), g);
        return;
    }
    XlsXf xf = readXfStart(in);
    xf.rotation = in.u8();
    in.skip(2);
    const uint32_t lines = in.u32();
    const uint32_t more = in.u32();
    const uint16_t colors = in.u16();
    // The lowest four hex digits are the line styles of left, right, top and bottom: 0x2101 gives
    // 1, 0, 1 and 2.
    for (int i = 0; i < 4; ++i)
        xf.border[i] = uint8_t((lines >> (4 * i)) & 0x0F);
    xf.borderColor[0] = uint8_t((lines >> 16) & 0x7F);
    xf.borderColor[1] = uint8_t((lines >> 23) & 0x7F);
    // The colours of the top and bottom lines are in the second word, below the fill pattern in
    // its highest six bits.
    xf.borderColor[2] = uint8_t(more & 0x7F);
    xf.borderColor[3] = uint8_t((more >> 7) & 0x7F);
    xf.pattern = uint8_t((more >> 26) & 0x3F);
    xf.patternFore = uint8_t(colors & 0x7F);
    xf.patternBack = uint8_t((colors >> 7) & 0x7F);
    g.xfs.push_back(xf);
}

void readName(ByteReader in, XlsGlobals& g) {
    const uint16_t flags = in.u16();
    in.u8();
    const int length = in.u8();
    const uint16_t formulaSize = in.u16();
    in.u16();
    const int itab = in.u16();
    in.skip(4);
    // Bit 0x20 marks a built-in name, whose text is a single code character. An empty name has no
    // character to test below.
    if (!(flags & 0x20) || length < 1)
        return;
    const QString name = in.stringBody(length);
    if (name.at(0) != QChar(0x06)) // only Print_Area
        return;
    // One area token takes 11 bytes: the token id, a two-byte sheet reference and four two-byte
    // bounds.
    if (formulaSize < 11)
        return;
    const uint8_t token = in.u8();
    // The mask removes the operand class, so 0x3B, 0x5B and 0x7B all count as 0x1B.
    if ((token & 0x1F) != 0x1B) // ptgArea3d
        return;
    const uint16_t extern_ = in.u16();
    CellRange area;
    area.row1 = in.u16() + 1;
    area.row2 = in.u16() + 1;
    // Only the low byte is the column; the top bits of the field flag relative addressing.
    area.col1 = (in.u16() & 0xFF) + 1;
    area.col2 = (in.u16() & 0xFF) + 1;
    // A name's own sheet number counts from 1, and 0 means the name belongs to the whole book.
    // That gives -1 here, and the sheet is then taken from the external sheet entry the area
    // refers to.
    int sheet = itab - 1;
    if (sheet < 0 && extern_ < g.externs.size())
        sheet = g.externs[extern_].firstSheet;
    if (sheet >= 0)
        g.printAreas[sheet] = area;
}

void readSst(std::vector<QByteArray> chunks, XlsGlobals& g) {
    ByteReader in(std::move(chunks));
    in.u32();
    const uint32_t unique = in.u32();
    // A string takes at least 3 bytes, two for its length and one for its flags, so the data left
    // limits the reservation: with 300 bytes, at most 100 places, however large the stated count.
    g.sst.reserve(qsizetype(std::min<uint64_t>(unique, uint64_t(in.remaining() / 3))));
    // Stops when the data runs out, even if the count promised more strings. Cells refer to the
    // texts by position, so the order must be kept.
    for (uint32_t i = 0; i < unique && !in.atEnd(); ++i)
        g.sst.append(in.unicodeString());
}

} // namespace

void XlsGlobalsReader::readRecord(BiffRecordReader& records, XlsGlobals& g) {
    switch (records.id()) {
    case biff::FilePass:
        // Raised on meeting the record, since what follows it in the stream is encrypted.
        throw SheetFileError(QStringLiteral("sešit je zašifrovaný"));
    case biff::Font:
        readFont(ByteReader(records.data()), g);
        break;
    case biff::CodePage:
        g.text.setCodePage(ByteReader(records.data()).u16());
        break;
    case biff::Format: {
        ByteReader in(records.data());
        const int index = in.u16();
        g.formats[index] = g.text.isBiff5() ? g.text.shortString(in) : in.unicodeString();
        break;
    }
    case biff::Xf:
        readXf(ByteReader(records.data()), g);
        break;
    case biff::Palette: {
        ByteReader in(records.data());
        const int count = in.u16();
        // Colours beyond the palette's slots are ignored. The fourth byte of each entry is read
        // only to reach the next one.
        for (int i = 0; i < count && i < ColorPalette::Count; ++i) {
            const uint8_t r = in.u8(), gr = in.u8(), b = in.u8();
            in.u8();
            g.palette.setSlot(ColorPalette::First + i, qRgb(r, gr, b));
        }
        break;
    }
    case biff::BoundSheet: {
        ByteReader in(records.data());
        XlsSheetEntry entry;
        entry.offset = in.u32();
        // Hidden (1) and very hidden (2) both count as hidden.
        entry.hidden = (in.u8() & 0x03) != 0;
        entry.worksheet = in.u8() == 0;
        entry.name = g.text.shortString(in);
        // Sheets that are not worksheets are listed too, because the active sheet and the print
        // areas are given as positions in this list.
        g.sheets.push_back(entry);
        break;
    }
    case biff::SupBook: {
        ByteReader in(records.data());
        g.supbookSheetCounts.push_back(in.u16());
        g.supbookInternal.push_back(in.u16() == 0x0401);
        break;
    }
    case biff::ExternSheet: {
        if (g.text.isBiff5())
            break; // Excel 5 names external sheets by text; its formulas are not read
        ByteReader in(records.dataWithContinues());
        const int count = in.u16();
        for (int i = 0; i < count; ++i) {
            XlsExtern e;
            e.supbook = in.u16();
            e.firstSheet = in.u16();
            // The last sheet of the referenced span is passed over; only the first is kept.
            in.u16();
            g.externs.push_back(e);
        }
        break;
    }
    case biff::Name:
        if (!g.text.isBiff5())
            readName(ByteReader(records.dataWithContinues()), g);
        break;
    case biff::Window1: {
        ByteReader in(records.data());
        in.skip(8);
        g.showTabs = (in.u16() & 0x20) != 0;
        g.activeSheet = in.u16();
        break;
    }
    case biff::Sst:
        readSst(records.dataWithContinues(), g);
        break;
    default:
        break;
    }
}

XlsGlobals XlsGlobalsReader::read(const QByteArray& stream) {
    BiffRecordReader records(stream);
    if (!records.next() || records.id() != biff::Bof)
        throw SheetFileError(QStringLiteral("soubor nezačíná záznamem BOF"));
    ByteReader bof(records.data());
    const uint16_t version = bof.u16();
    if (version != 0x0600 && version != 0x0500)
        throw SheetFileError(
            QStringLiteral("starší formát Excelu (verze %1) není podporován, uložte sešit "
                           "ve formátu Excel 95 nebo novějším")
                .arg(version, 4, 16, QLatin1Char('0')));
    XlsGlobals globals;
    // Must be set before the loop, since the decoders ask the text settings which layout to
    // expect.
    globals.text.setBiff5(version == 0x0500);
    // Stops at the first EOF, which closes the globals; the sheets' own records come after it.
    while (records.next() && records.id() != biff::Eof)
        readRecord(records, globals);
    return globals;
}
