// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The file types of LoadFile, SaveFile and SaveFileDialog.
enum F1FileType : int {
    F1FileTabbedText = 3,       ///< tab-separated text, values as shown
    F1FileExcel97 = 4,          ///< .xls (Excel 97, BIFF8)
    F1FileTabbedTextValues = 6, ///< tab-separated text, plain values
    F1FileXlsx = 13,            ///< .xlsx (Office Open XML)
};
