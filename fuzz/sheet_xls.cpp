// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes given to the .xls reader either read or raise SheetFileError.
#include "sheet/files/SheetFileError.h"
#include "sheet/files/xls/XlsReader.h"
#include "sheet/model/Workbook.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        XlsReader::fromBytes(bytes, QStringLiteral("fuzz.xls"));
    } catch (const SheetFileError&) {
    }
    return 0;
}
