// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/Sheet.h"

#include "sheet/model/EF1Error.h"
#include "sheet/model/NumberFormat.h"
#include "sheet/model/Workbook.h"

#include <QLocale>
#include <algorithm>

Sheet::Sheet(Workbook& book, std::uint32_t id, QString name)
    : m_book(book), m_id(id), m_name(std::move(name)) {}

void Sheet::checkRow(int row) {
    if (row < 1 || row > MaxRow)
        throw EF1Error(QStringLiteral("Neplatné číslo řádku: %1").arg(row));
}

void Sheet::checkCol(int col) {
    if (col < 1 || col > MaxCol)
        throw EF1Error(QStringLiteral("Neplatné číslo sloupce: %1").arg(col));
}

void Sheet::checkCell(int row, int col) {
    checkRow(row);
    checkCol(col);
}

const SheetRow* Sheet::row(int row) const {
    return row >= 1 && row <= rowSlots() ? &m_rows[static_cast<size_t>(row - 1)] : nullptr;
}

const Cell* Sheet::cell(int row, int col) const {
    const SheetRow* r = this->row(row);
    return r ? r->find(col) : nullptr;
}

SheetRow& Sheet::rowForWrite(int row) {
    checkRow(row);
    if (row > rowSlots())
        m_rows.resize(static_cast<size_t>(row));
    return m_rows[static_cast<size_t>(row - 1)];
}

Cell& Sheet::cellForWrite(int row, int col) {
    checkCol(col);
    return rowForWrite(row).obtain(col);
}

// --- values ------------------------------------------------------------------------------

CellValue Sheet::value(int row, int col) const {
    const Cell* c = cell(row, col);
    if (!c)
        return {};
    switch (c->kind) {
    case Cell::Kind::Empty:
        return {};
    case Cell::Kind::Number:
        return CellValue::ofNumber(c->number);
    case Cell::Kind::Text:
        return CellValue::ofText(m_book.string(c->text));
    case Cell::Kind::Bool:
        return CellValue::ofBool(c->number != 0);
    case Cell::Kind::Error:
        return CellValue::ofError(static_cast<CellError>(c->error));
    case Cell::Kind::Formula:
        m_book.recalculate();
        return m_formulas[c->formula].value;
    }
    return {};
}

int Sheet::type(int row, int col) const {
    switch (value(row, col).kind) {
    case CellValue::Kind::Empty:
        return TypeEmpty;
    case CellValue::Kind::Number:
        return TypeNumber;
    case CellValue::Kind::Text:
        return TypeText;
    case CellValue::Kind::Bool:
        return TypeLogical;
    case CellValue::Kind::Error:
        return TypeError;
    }
    return TypeEmpty;
}

namespace {
QString plainText(const CellValue& v, const QString& numberFormat) {
    switch (v.kind) {
    case CellValue::Kind::Number:
        return NumberFormat::format(v.number, numberFormat);
    case CellValue::Kind::Text:
        return v.text;
    case CellValue::Kind::Bool:
        return v.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case CellValue::Kind::Error:
        return cellErrorText(v.error);
    case CellValue::Kind::Empty:
        break;
    }
    return QString();
}
} // namespace

QString Sheet::text(int row, int col) const {
    return plainText(value(row, col), NumberFormat::General);
}

QString Sheet::formattedText(int row, int col) const {
    return plainText(value(row, col), m_book.numberFormat(style(row, col).numberFormat));
}

const Formula* Sheet::formula(int row, int col) const {
    const Cell* c = cell(row, col);
    return c && c->kind == Cell::Kind::Formula ? &m_formulas[c->formula].formula : nullptr;
}

QString Sheet::formulaText(int row, int col) const {
    const Formula* f = formula(row, col);
    return f ? f->toText(m_book, m_id) : QString();
}

void Sheet::setNumber(int row, int col, double value) {
    Cell& c = cellForWrite(row, col);
    releaseFormula(c);
    c.kind = Cell::Kind::Number;
    c.number = value;
    valuesChanged(row, col);
}

void Sheet::setText(int row, int col, const QString& text) {
    Cell& c = cellForWrite(row, col);
    const std::uint32_t index = m_book.internString(text);
    releaseFormula(c);
    c.kind = Cell::Kind::Text;
    c.text = index;
    valuesChanged(row, col);
}

void Sheet::setBool(int row, int col, bool value) {
    Cell& c = cellForWrite(row, col);
    releaseFormula(c);
    c.kind = Cell::Kind::Bool;
    c.number = value ? 1 : 0;
    valuesChanged(row, col);
}

void Sheet::setError(int row, int col, CellError error) {
    Cell& c = cellForWrite(row, col);
    releaseFormula(c);
    c.kind = Cell::Kind::Error;
    c.error = static_cast<std::uint8_t>(error);
    c.number = 0;
    valuesChanged(row, col);
}

void Sheet::setFormula(int row, int col, const QString& text) {
    checkCell(row, col);
    setFormula(row, col, Formula::parse(text, m_book, m_id));
}

void Sheet::setFormula(int row, int col, Formula formula) {
    Cell& c = cellForWrite(row, col);
    if (c.kind != Cell::Kind::Formula) {
        if (m_freeFormulas.empty()) {
            c.formula = static_cast<std::uint32_t>(m_formulas.size());
            m_formulas.emplace_back();
        } else {
            c.formula = m_freeFormulas.back();
            m_freeFormulas.pop_back();
        }
        c.kind = Cell::Kind::Formula;
    }
    FormulaCell& fc = m_formulas[c.formula];
    fc = FormulaCell{};
    fc.formula = std::move(formula);
    fc.row = row;
    fc.col = col;
    valuesChanged(row, col);
}

void Sheet::releaseFormula(Cell& cell) {
    if (cell.kind != Cell::Kind::Formula)
        return;
    FormulaCell& fc = m_formulas[cell.formula];
    fc = FormulaCell{};
    fc.used = false;
    m_freeFormulas.push_back(cell.formula);
    cell.kind = Cell::Kind::Empty;
}

void Sheet::clearValue(int row, int col) {
    checkCell(row, col);
    SheetRow* r = row <= rowSlots() ? &m_rows[static_cast<size_t>(row - 1)] : nullptr;
    Cell* c = r ? r->find(col) : nullptr;
    if (!c || !c->hasValue())
        return;
    releaseFormula(*c);
    c->kind = Cell::Kind::Empty;
    c->number = 0;
    m_lastRow = m_lastCol = -1;
    valuesChanged(row, col);
}

void Sheet::appendRow(int row, std::span<const Cell> cells) {
    checkRow(row);
    if (cells.empty())
        return;
    if (const SheetRow* existing = this->row(row); existing && !existing->cells.empty())
        throw EF1Error(QStringLiteral("Řádek %1 už buňky má").arg(row));
    int previous = 0;
    for (const Cell& c : cells) {
        checkCol(c.col);
        if (c.col <= previous)
            throw EF1Error(QStringLiteral("Buňky řádku %1 nejdou po sloupcích").arg(row));
        previous = c.col;
        m_book.style(c.style); // an unknown index raises here
        if (c.kind == Cell::Kind::Text)
            m_book.strings().view(c.text);
        else if (c.kind == Cell::Kind::Formula || c.kind == Cell::Kind::Error)
            throw EF1Error(QStringLiteral("Vzorec ani chybu nelze připojit jako hodnotu"));
    }
    rowForWrite(row).cells.assign(cells.begin(), cells.end());
    m_book.bumpValueEpoch();
    int lastValueCol = 0;
    for (const Cell& c : cells)
        if (c.hasValue())
            lastValueCol = c.col;
    if (m_lastRow >= 0 && lastValueCol > 0) {
        m_lastRow = std::max(m_lastRow, row);
        m_lastCol = std::max(m_lastCol, lastValueCol);
    }
    const CellRange touched{row, cells.front().col, row, cells.back().col};
    m_book.record({Changes::Values | Changes::Formats, m_index, touched});
}

void Sheet::enterInput(int row, int col, const QString& input) {
    const QString trimmed = input.trimmed();
    if (input.isEmpty())
        return clearValue(row, col);
    if (trimmed.startsWith(u'=') && trimmed.size() > 1)
        return setFormula(row, col, trimmed);
    if (input.startsWith(u'\'')) // an apostrophe keeps digits as text
        return setText(row, col, input.mid(1));
    bool ok = false;
    double number = QLocale().toDouble(trimmed, &ok);
    if (!ok) {
        QString bare = trimmed;
        bare.remove(u' ').remove(QChar(0x00A0));
        number = QLocale().toDouble(bare, &ok);
        if (!ok)
            number = QLocale::c().toDouble(bare, &ok);
    }
    if (ok)
        setNumber(row, col, number);
    else
        setText(row, col, input);
}

void Sheet::valuesChanged(int row, int col) {
    m_book.bumpValueEpoch();
    if (m_lastRow >= 0) {
        m_lastRow = std::max(m_lastRow, row);
        m_lastCol = std::max(m_lastCol, col);
    }
    m_book.record({Changes::Values, m_index, CellRange::cell(row, col)});
}

int Sheet::lastRow() const {
    if (m_lastRow < 0) {
        m_lastRow = 0;
        m_lastCol = 0;
        for (int r = rowSlots(); r >= 1; --r) {
            const int last = m_rows[static_cast<size_t>(r - 1)].lastValueCol();
            if (last > 0 && m_lastRow == 0)
                m_lastRow = r;
            m_lastCol = std::max(m_lastCol, last);
        }
    }
    return m_lastRow;
}

int Sheet::lastCol() const {
    lastRow();
    return m_lastCol;
}

int Sheet::lastColInRow(int row) const {
    checkRow(row);
    const SheetRow* r = this->row(row);
    return r ? r->lastValueCol() : 0;
}

// --- formats -----------------------------------------------------------------------------

std::uint32_t Sheet::styleIndex(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->style : 0;
}

const CellStyle& Sheet::style(int row, int col) const {
    return m_book.style(styleIndex(row, col));
}

void Sheet::setStyleIndex(int row, int col, std::uint32_t style) {
    m_book.style(style); // an unknown index raises here
    cellForWrite(row, col).style = style;
    formatsChanged(CellRange::cell(row, col));
}

void Sheet::formatRange(const CellRange& range, const std::function<void(CellStyle&)>& change) {
    if (range.isEmpty())
        return;
    checkCell(range.row1, range.col1);
    checkCell(range.row2, range.col2);
    CellRange area = range;
    if (area.row2 == MaxRow)
        area.row2 = std::max(area.row1, lastRow());
    if (area.col2 == MaxCol)
        area.col2 = std::max(area.col1, lastCol());
    // Most ranges hold a few distinct styles: remember the last ones restyled.
    struct Restyled {
        std::uint32_t from;
        std::uint32_t to;
    };
    std::vector<Restyled> restyled;
    for (int r = area.row1; r <= area.row2; ++r) {
        SheetRow& data = rowForWrite(r);
        for (int c = area.col1; c <= area.col2; ++c) {
            Cell& cell = data.obtain(c);
            auto found = std::find_if(restyled.begin(), restyled.end(),
                                      [&](const Restyled& x) { return x.from == cell.style; });
            if (found == restyled.end()) {
                CellStyle style = m_book.style(cell.style);
                change(style);
                if (restyled.size() >= 16)
                    restyled.erase(restyled.begin());
                restyled.push_back({cell.style, m_book.internStyle(style)});
                found = restyled.end() - 1;
            }
            cell.style = found->to;
        }
    }
    formatsChanged(area);
}

void Sheet::formatsChanged(const CellRange& range) {
    m_book.record({Changes::Formats, m_index, range});
}

void Sheet::changed(std::uint32_t what) {
    m_book.record({what, m_index, {}});
}
