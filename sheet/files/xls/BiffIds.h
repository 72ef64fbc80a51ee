// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

/// Record ids of the BIFF8 stream.
namespace biff {
// Names the 16-bit ids that open each record's header, followed there by the data length.
// BiffRecordReader and BiffStream work with ids as plain numbers and treat just Continue
// specially, since it carries on the record before it. Ids are stored low byte first, so Bof,
// 0x0809, appears in the stream as the bytes 09 08.
constexpr uint16_t Formula = 0x0006;
// Closes one substream, not the whole stream: the workbook's globals and each sheet have their own
// Bof and Eof pair.
constexpr uint16_t Eof = 0x000A;
constexpr uint16_t CalcCount = 0x000C;
constexpr uint16_t CalcMode = 0x000D;
constexpr uint16_t Precision = 0x000E;
constexpr uint16_t RefMode = 0x000F;
constexpr uint16_t Delta = 0x0010;
constexpr uint16_t Iteration = 0x0011;
constexpr uint16_t Protect = 0x0012;
constexpr uint16_t Password = 0x0013;
constexpr uint16_t Header = 0x0014;
constexpr uint16_t Footer = 0x0015;
constexpr uint16_t ExternSheet = 0x0017;
constexpr uint16_t Name = 0x0018;
constexpr uint16_t WindowProtect = 0x0019;
constexpr uint16_t Selection = 0x001D;
constexpr uint16_t DateMode = 0x0022;
constexpr uint16_t LeftMargin = 0x0026;
constexpr uint16_t RightMargin = 0x0027;
constexpr uint16_t TopMargin = 0x0028;
constexpr uint16_t BottomMargin = 0x0029;
constexpr uint16_t PrintHeaders = 0x002A;
constexpr uint16_t PrintGridlines = 0x002B;
// Its presence means that the record data after it is encrypted.
constexpr uint16_t FilePass = 0x002F;
constexpr uint16_t Font = 0x0031;
// Has no meaning alone: its data belongs to the nearest record before it with another id.
constexpr uint16_t Continue = 0x003C;
constexpr uint16_t Window1 = 0x003D;
constexpr uint16_t Backup = 0x0040;
constexpr uint16_t Pane = 0x0041;
constexpr uint16_t CodePage = 0x0042;
constexpr uint16_t DefColWidth = 0x0055;
constexpr uint16_t WriteAccess = 0x005C;
constexpr uint16_t SaveRecalc = 0x005F;
constexpr uint16_t ObjProtect = 0x0063;
constexpr uint16_t ColInfo = 0x007D;
constexpr uint16_t Guts = 0x0080;
constexpr uint16_t WsBool = 0x0081;
constexpr uint16_t GridSet = 0x0082;
constexpr uint16_t HCenter = 0x0083;
constexpr uint16_t VCenter = 0x0084;
// Carries the stream offset of a sheet's Bof, the kind of offset BiffRecordReader::seek takes.
constexpr uint16_t BoundSheet = 0x0085;
constexpr uint16_t Country = 0x008C;
constexpr uint16_t HideObj = 0x008D;
constexpr uint16_t Palette = 0x0092;
constexpr uint16_t FnGroupCount = 0x009C;
constexpr uint16_t Scl = 0x00A0;
constexpr uint16_t Setup = 0x00A1;
// One record for several neighbouring cells of a row, each with its own style index and packed
// number.
constexpr uint16_t MulRk = 0x00BD;
constexpr uint16_t MulBlank = 0x00BE;
constexpr uint16_t Mms = 0x00C1;
constexpr uint16_t BookBool = 0x00DA;
constexpr uint16_t Xf = 0x00E0;
constexpr uint16_t InterfaceHdr = 0x00E1;
constexpr uint16_t InterfaceEnd = 0x00E2;
// Holds each shared string of the workbook; LabelSst cells refer to them by index, so the order of
// the strings matters.
constexpr uint16_t Sst = 0x00FC;
constexpr uint16_t LabelSst = 0x00FD;
constexpr uint16_t ExtSst = 0x00FF;
constexpr uint16_t TabId = 0x013D;
constexpr uint16_t UsesElfs = 0x0160;
constexpr uint16_t Dsf = 0x0161;
constexpr uint16_t SupBook = 0x01AE;
constexpr uint16_t Prot4Rev = 0x01AF;
constexpr uint16_t RefreshAll = 0x01B7;
constexpr uint16_t Prot4RevPass = 0x01BC;
constexpr uint16_t Dimensions = 0x0200;
constexpr uint16_t Blank = 0x0201;
constexpr uint16_t Number = 0x0203;
constexpr uint16_t Label = 0x0204;
constexpr uint16_t BoolErr = 0x0205;
// Follows a Formula record whose result is text and carries that text.
constexpr uint16_t String = 0x0207;
constexpr uint16_t Row = 0x0208;
constexpr uint16_t Index = 0x020B;
constexpr uint16_t DefaultRowHeight = 0x0225;
constexpr uint16_t Window2 = 0x023E;
constexpr uint16_t Rk = 0x027E;
constexpr uint16_t Style = 0x0293;
constexpr uint16_t Format = 0x041E;
constexpr uint16_t Bof = 0x0809;
// Older records some writers still use.
constexpr uint16_t Bof2 = 0x0009;
// The high byte tells the BIFF versions apart: 0x0009, 0x0209, 0x0409 and 0x0809 share the low
// byte 09.
constexpr uint16_t Bof3 = 0x0209;
constexpr uint16_t Bof4 = 0x0409;
// Shares its low byte, 7E, with Rk, 0x027E.
constexpr uint16_t Rk3 = 0x007E;
} // namespace biff
