// SPDX-License-Identifier: GPL-3.0-or-later
// TF1Book: cell formats of the selection, fonts and print settings.
#include "sheet/ColorRef.h"
#include "sheet/EF1Canceled.h"
#include "sheet/TF1Book.h"

#include "support/Dialogs.h"

namespace {

// The setters with a limited range call this before their first edit, so a refused value leaves
// the book as it was. Both limits are themselves allowed.
void checkArgument(int value, int low, int high, const char* what) {
    if (value < low || value > high)
        throw EF1Error(
            QStringLiteral("Neplatná hodnota %1: %2").arg(QLatin1String(what)).arg(value));
}

// Takes the font by value and overwrites just what the dialog offers, so any other field of the
// starting font survives. Points become twentieths: 12 points are stored as 240, and
// choiceFromFont turns 240 back into 12.
SheetFont fontFromChoice(SheetFont font, const Dialogs::FontChoice& choice) {
    font.name = choice.family;
    font.size = choice.points * 20;
    font.bold = choice.bold;
    font.italic = choice.italic;
    font.underline = choice.underline;
    font.strikeOut = choice.strikeOut;
    return font;
}

Dialogs::FontChoice choiceFromFont(const SheetFont& font) {
    return {font.name, font.size / 20, font.bold, font.italic, font.underline, font.strikeOut};
}

} // namespace

// Applies the change to every rectangle of the selection, with one batch so that these edits raise
// one notice. A change should set only the fields it means to alter in the style it is given.
void TF1Book::formatSelection(const std::function<void(CellStyle&)>& change) {
    EditBatch batch(*m_book);
    ::Sheet& sheet = activeSheet();
    for (const CellRange& range : sheet.selection().ranges())
        sheet.formatRange(range, change);
}

void TF1Book::SetCellAlignment(int horizontal, bool wordWrap, int vertical, int orientation) {
    checkArgument(horizontal, 1, 7, "vodorovného zarovnání");
    checkArgument(vertical, 1, 3, "svislého zarovnání");
    checkArgument(orientation, 0, 255, "orientace textu");
    formatSelection([&](CellStyle& s) {
        s.hAlign = static_cast<std::uint8_t>(horizontal);
        s.wrap = wordWrap;
        s.vAlign = static_cast<std::uint8_t>(vertical);
        s.rotation = static_cast<std::uint8_t>(orientation);
    });
}

void TF1Book::GetCellAlignment(int& horizontal, bool& wordWrap, int& vertical,
                               int& orientation) const {
    const CellStyle& s = activeSheet().style(Row(), Col());
    horizontal = s.hAlign;
    wordWrap = s.wrap;
    vertical = s.vAlign;
    orientation = s.rotation;
}

void TF1Book::SetCellBorder(int outline, int left, int right, int top, int bottom, int /*shade*/,
                            unsigned outlineColor, unsigned leftColor, unsigned rightColor,
                            unsigned topColor, unsigned bottomColor) {
    // All five styles are checked before the first edit, so one bad style leaves no border half
    // drawn.
    for (const int style : {outline, left, right, top, bottom})
        checkArgument(style, -1, 7, "stylu ohraničení");
    const auto line = [](int style, unsigned color) {
        return BorderLine{static_cast<std::uint8_t>(style), ColorRef::toRgb(color)};
    };
    // Spans both steps below, the lines of every cell and then the outline, so that they raise one
    // notice together.
    EditBatch batch(*m_book);
    formatSelection([&](CellStyle& s) {
        // A style of -1 skips the side and keeps its line; 0 does write, replacing the line by
        // none.
        if (left >= 0)
            s.left = line(left, leftColor);
        if (right >= 0)
            s.right = line(right, rightColor);
        if (top >= 0)
            s.top = line(top, topColor);
        if (bottom >= 0)
            s.bottom = line(bottom, bottomColor);
    });
    if (outline < 0)
        return;
    const BorderLine edge = line(outline, outlineColor);
    ::Sheet& sheet = activeSheet();
    // The outline comes last so that it wins on the edge of each rectangle. For rows 2 to 4 and
    // columns 2 to 4 with left 1 and outline 2, column 2 ends with left style 2 while columns 3
    // and 4 keep 1. Each rectangle gets its own outline, and a single cell gets all four sides.
    for (const CellRange& r : std::vector<CellRange>(sheet.selection().ranges())) {
        sheet.formatRange({r.row1, r.col1, r.row1, r.col2}, [&](CellStyle& s) { s.top = edge; });
        sheet.formatRange({r.row2, r.col1, r.row2, r.col2}, [&](CellStyle& s) { s.bottom = edge; });
        sheet.formatRange({r.row1, r.col1, r.row2, r.col1}, [&](CellStyle& s) { s.left = edge; });
        sheet.formatRange({r.row1, r.col2, r.row2, r.col2}, [&](CellStyle& s) { s.right = edge; });
    }
}

void TF1Book::SetCellPattern(int pattern, unsigned foreColor, unsigned backColor) {
    checkArgument(pattern, 0, CellStyle::MaxPattern, "vzorku výplně");
    formatSelection([&](CellStyle& s) {
        s.pattern = static_cast<std::uint8_t>(pattern);
        s.patternFore = ColorRef::toRgb(foreColor);
        s.patternBack = ColorRef::toRgb(backColor);
    });
}

void TF1Book::ApplyAmountFormat() {
    formatSelection([](CellStyle& s) { s.numberFormat = CellStyle::FormatAmount; });
}

void TF1Book::GetDefaultFont(QString& name, int& twentieths) const {
    name = m_book->defaultFont().name;
    twentieths = m_book->defaultFont().size;
}

void TF1Book::SetDefaultFont(const QString& name, int points) {
    checkArgument(points, 1, 409, "velikosti písma");
    // Starting from the present default keeps its bold, italic and other attributes. The size
    // comes in as points and is read back by GetDefaultFont in twentieths, so 10 returns as 200.
    SheetFont font = m_book->defaultFont();
    font.name = name;
    font.size = points * 20;
    m_book->setDefaultFont(font);
}

void TF1Book::ChooseDefaultFont() {
    const SheetFont current = m_book->defaultFont();
    const auto choice =
        Dialogs::instance().chooseFont(QStringLiteral("Písmo"), choiceFromFont(current));
    if (!choice)
        throw EF1Canceled();
    m_book->setDefaultFont(fontFromChoice(current, *choice));
}

void TF1Book::ChooseSelectionFont() {
    // The dialog starts from the current cell's font, and the result replaces the font of the
    // whole selection, including cells that had another one.
    const SheetFont current = m_book->font(activeSheet().style(Row(), Col()).font);
    const auto choice =
        Dialogs::instance().chooseFont(QStringLiteral("Písmo"), choiceFromFont(current));
    if (!choice)
        throw EF1Canceled();
    // A style refers to its font by index in the book, so the font is interned once, after the
    // dialog is accepted, and that index goes to the whole selection.
    const std::uint16_t font = m_book->internFont(fontFromChoice(current, *choice));
    formatSelection([font](CellStyle& s) { s.font = font; });
}

void TF1Book::SetSelectionLocked(bool locked, bool hidden) {
    // Both flags are written together; to change one, pass the other's present value.
    formatSelection([&](CellStyle& s) {
        s.locked = locked;
        s.hidden = hidden;
    });
}

// --- print settings ------------------------------------------------------------------------

namespace {
// Edits a copy and hands it back through setPrint, so settings the change does not touch keep
// their values and the sheet receives the new set in one call.
template <typename Change> void changePrint(::Sheet& sheet, Change change) {
    PrintSettings settings = sheet.print();
    change(settings);
    sheet.setPrint(settings);
}
} // namespace

// Defines a getter and its setter for the active sheet from one name: PrintTopMargin with
// topMargin gives PrintTopMargin() and SetPrintTopMargin(). The names must match the declarations
// in the class.
#define DATOSKOP_PRINT_PROPERTY(Type, Name, field)                                                 \
    Type TF1Book::Name() const {                                                                   \
        return activeSheet().print().field;                                                        \
    }                                                                                              \
    void TF1Book::Set##Name(Type value) {                                                          \
        changePrint(activeSheet(), [&](PrintSettings& p) { p.field = value; });                    \
    }

DATOSKOP_PRINT_PROPERTY(double, PrintTopMargin, topMargin)
DATOSKOP_PRINT_PROPERTY(double, PrintLeftMargin, leftMargin)
DATOSKOP_PRINT_PROPERTY(double, PrintBottomMargin, bottomMargin)
DATOSKOP_PRINT_PROPERTY(double, PrintRightMargin, rightMargin)
DATOSKOP_PRINT_PROPERTY(bool, PrintGridLines, gridLines)
DATOSKOP_PRINT_PROPERTY(bool, PrintRowHeading, rowHeading)
DATOSKOP_PRINT_PROPERTY(bool, PrintColHeading, colHeading)
DATOSKOP_PRINT_PROPERTY(bool, PrintHCenter, hCenter)
DATOSKOP_PRINT_PROPERTY(bool, PrintVCenter, vCenter)
DATOSKOP_PRINT_PROPERTY(bool, PrintLeftToRight, leftToRight)
DATOSKOP_PRINT_PROPERTY(bool, PrintNoColor, noColor)
DATOSKOP_PRINT_PROPERTY(bool, PrintLandscape, landscape)
#undef DATOSKOP_PRINT_PROPERTY

QString TF1Book::PrintHeader() const {
    return activeSheet().print().header;
}
void TF1Book::SetPrintHeader(const QString& text) {
    changePrint(activeSheet(), [&](PrintSettings& p) { p.header = text; });
}
QString TF1Book::PrintFooter() const {
    return activeSheet().print().footer;
}
void TF1Book::SetPrintFooter(const QString& text) {
    changePrint(activeSheet(), [&](PrintSettings& p) { p.footer = text; });
}

void TF1Book::GetPrintScale(int& scale, bool& fitToPages, int& pagesWide, int& pagesTall) const {
    const PrintSettings& p = activeSheet().print();
    scale = p.scale;
    fitToPages = p.fitToPages;
    pagesWide = p.pagesWide;
    pagesTall = p.pagesTall;
}

void TF1Book::SetPrintScale(int scale, bool fitToPages, int pagesWide, int pagesTall) {
    checkArgument(scale, 10, 400, "měřítka tisku");
    checkArgument(pagesWide, 0, 32767, "počtu stránek");
    checkArgument(pagesTall, 0, 32767, "počtu stránek");
    // The scale and both page counts are stored whichever way fitToPages is set, so GetPrintScale
    // returns all four as given.
    changePrint(activeSheet(), [&](PrintSettings& p) {
        p.scale = scale;
        p.fitToPages = fitToPages;
        p.pagesWide = pagesWide;
        p.pagesTall = pagesTall;
    });
}

void TF1Book::SetPrintAreaToSelection() {
    // Several rectangles give one area: rows 2 to 3 in columns 1 to 2 and rows 6 to 7 in columns 4
    // to 5 become rows 2 to 7, columns 1 to 5, with the cells between.
    const CellRange area = activeSheet().selection().bounds();
    changePrint(activeSheet(), [&](PrintSettings& p) { p.printArea = area; });
}
