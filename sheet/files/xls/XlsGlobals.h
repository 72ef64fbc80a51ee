// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/xls/BiffText.h"
#include "sheet/files/xls/ColorPalette.h"
#include "sheet/model/CellRange.h"
#include "sheet/model/SheetFont.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

/// One XF record as the file holds it.
struct XlsXf {
    uint16_t font = 0;
    uint16_t format = 0;
    bool locked = true;
    bool hidden = false;
    bool style = false; ///< a style XF, not used by cells
    uint8_t hAlign = 0; ///< 0 general .. 6 centred across
    bool wrap = false;
    uint8_t vAlign = 2; ///< 0 top, 1 centre, 2 bottom, 3 justify
    uint8_t rotation = 0;
    uint8_t border[4] = {}; ///< left, right, top, bottom line styles
    uint8_t borderColor[4] = {};
    uint8_t pattern = 0;
    uint8_t patternFore = 64;
    uint8_t patternBack = 65;
};

/// A sheet as BOUNDSHEET lists it.
struct XlsSheetEntry {
    QString name;
    uint32_t offset = 0;
    bool worksheet = true;
    bool hidden = false; ///< hidden or very hidden
};

/// One EXTERNSHEET entry.
struct XlsExtern {
    uint16_t supbook = 0;
    int firstSheet = 0;
};

/// The workbook globals of a BIFF8 or BIFF5/7 file, read before the sheets.
struct XlsGlobals {
    BiffText text;                    ///< how the file stores its strings
    std::vector<SheetFont> fonts;     ///< in file order; index 4 is left out, as BIFF counts
    std::vector<uint16_t> fontColors; ///< colour index of each font, resolved with the palette
    std::map<int, QString> formats;
    std::vector<XlsXf> xfs;
    ColorPalette palette;
    QStringList sst;
    std::vector<XlsSheetEntry> sheets;
    std::vector<uint16_t> supbookSheetCounts; ///< per SUPBOOK; 0x0401 marks the own book
    std::vector<bool> supbookInternal;
    std::vector<XlsExtern> externs;
    std::map<int, CellRange> printAreas; ///< BOUNDSHEET index -> print area
    int activeSheet = 0;                 ///< BOUNDSHEET index
    bool showTabs = true;
};
