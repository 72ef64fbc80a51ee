// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/xlsx/XmlReader.h"
#include "sheet/model/CellRange.h"
#include "sheet/model/PrintSettings.h"

#include <QString>
#include <QStringList>

#include <vector>

class Sheet;
class XlsxStyles;

/// Reads one worksheet part into a sheet as expat streams it: column widths, rows with
/// their heights, cells (shared, inline and formula strings, numbers, booleans, errors,
/// formulas the model understands, others keeping their cached value), the view with its
/// frozen panes and selection, protection and the print settings.
class XlsxSheetReader : public XmlHandler {
public:
    /// `bookWide`: the first sheet also sets the default row height and the zoom.
    XlsxSheetReader(Sheet& sheet, const QStringList& sharedStrings, const XlsxStyles& styles,
                    bool bookWide);

    void start(const char* name, const char** attributes) override;
    void end(const char* name) override;
    void text(const char* chars, int length) override;

    /// Applies what is set once the part is read (view, protection, print settings).
    void finish(const CellRange& printArea);

private:
    void startCell(const char** attributes);
    void endCell();
    void column(const char** attributes);
    void row(const char** attributes);
    void view(const char* name, const char** attributes);
    void print(const char* name, const char** attributes);

    Sheet& m_sheet;
    const QStringList& m_strings;
    const XlsxStyles& m_styles;
    bool m_bookWide;

    int m_row = 0;
    int m_col = 0;
    int m_style = 0;
    QByteArray m_type;
    QString m_value;
    QString m_formula;
    bool m_hasFormula = false;
    QString* m_textTarget = nullptr;
    QString m_headerText;

    PrintSettings m_print;
    bool m_protected = false;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_topRow = 1;
    int m_leftCol = 1;
    std::vector<CellRange> m_selection;
    int m_currentRow = 1;
    int m_currentCol = 1;
};
