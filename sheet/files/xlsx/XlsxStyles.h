// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/xlsx/XmlReader.h"
#include "sheet/model/CellStyle.h"
#include "sheet/model/SheetFont.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

class Workbook;

/// Reads styles.xml (number formats, fonts, fills, borders, cell XFs) and brings the cell
/// formats into a workbook's style table.
class XlsxStyles : public XmlHandler {
public:
    void start(const char* name, const char** attributes) override;
    void end(const char* name) override;

    /// Sets the default font (the first font) and interns one workbook style per cell XF.
    void apply(Workbook& book);
    /// The workbook style of a cell XF (0 for one the file lacks).
    uint32_t style(int xf) const {
        return xf >= 0 && size_t(xf) < m_styles.size() ? m_styles[size_t(xf)] : 0;
    }

private:
    struct Fill {
        uint8_t pattern = 0;
        QRgb fore = 0xFF000000;
        QRgb back = 0xFFFFFFFF;
    };
    struct Xf {
        int format = 0;
        int font = 0;
        int fill = 0;
        int border = 0;
        CellStyle style; ///< alignment and protection; the rest comes from the tables
    };

    std::map<int, QString> m_formats;
    std::vector<SheetFont> m_fonts;
    std::vector<Fill> m_fills;
    std::vector<std::array<BorderLine, 4>> m_borders;
    std::vector<Xf> m_xfs;
    std::vector<uint32_t> m_styles;
    bool m_inCellXfs = false;
    int m_borderSide = -1;
    bool m_inFill = false;
    bool m_inFont = false;
};
