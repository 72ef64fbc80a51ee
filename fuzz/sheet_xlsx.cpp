// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes given to the .xlsx reader either read or raise SheetFileError.
#include "sheet/files/SheetFileError.h"
#include "sheet/files/xlsx/XlsxReader.h"
#include "sheet/model/Workbook.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // libzip reads files, so the input goes through one.
    QTemporaryFile file;
    if (!file.open())
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.flush();
    try {
        XlsxReader::fromFile(file.fileName());
    } catch (const SheetFileError&) {
    }
    return 0;
}
