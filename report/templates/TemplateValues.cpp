// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/templates/TemplateValues.h"

#include "report/core/Report.h"
#include "report/core/Units.h"
#include "report/templates/FrozenPanes.h"
#include "report/templates/TemplateColumnWidths.h"

#include "sheet/TF1Book.h"

namespace {

/// The keys of a template section, in the order in which they are written.
namespace Key {
// Carries a report's layout between the book and a template section. capture() collects it from
// the book, the report's state and the panes, entries() turns it into text for the file, read()
// rebuilds it from a section with whenMissing() supplying the fallbacks, and apply() sets it on
// the report. The keys below are the file format: reading and writing share them, so after a
// change to one, read() treats values saved under the old key as missing. A new field needs its
// place in capture(), read(), entries() and apply() alike.
const QString FontSize = QStringLiteral("FontSize");
const QString Font = QStringLiteral("Font");
const QString Header = QStringLiteral("HlavSestavy");
const QString Footer = QStringLiteral("PataSestavy");
const QString TopMargin = QStringLiteral("HorniOkraj");
const QString LeftMargin = QStringLiteral("LevyOkraj");
const QString BottomMargin = QStringLiteral("SpodniOkraj");
const QString RightMargin = QStringLiteral("PravyOkraj");
const QString LeftToRight = QStringLiteral("PoradiTisku");
const QString HCenter = QStringLiteral("VodCentr");
const QString VCenter = QStringLiteral("SvisCentr");
const QString GridLines = QStringLiteral("TiskMrizky");
const QString NoColor = QStringLiteral("CernoBilyTisk");
const QString RowHeading = QStringLiteral("TiskHlRad");
const QString ColHeading = QStringLiteral("TiskHlSloupcu");
const QString PrintScale = QStringLiteral("MeritkoTisku");
const QString RowHeight = QStringLiteral("VyskaRadkuDefault");
const QString Port = QStringLiteral("PortTiskarny");
const QString CodePage = QStringLiteral("CestinaTiskarny");
const QString FeedBefore = QStringLiteral("StranaPredTisk");
const QString FeedAfter = QStringLiteral("StranaPoTisk");
const QString Condensed = QStringLiteral("KondenzTisk");
const QString LockRow = QStringLiteral("LockRow");
const QString LockCol = QStringLiteral("LockCol");
const QString Cpi = QStringLiteral("CPI");
const QString Widths = QStringLiteral("SirkaSloupcu");
} // namespace Key

const QString FallbackFont = QStringLiteral("Ms Sans Serif");

QString number(int value) {
    return QString::number(value);
}

// Written as "1" or "0"; read() takes these keys back through doc.boolean().
QString flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString spaceWhenEmpty(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

TemplateValues TemplateValues::capture(Report& report, const FrozenPanes& panes) {
    TF1Book& book = report.book();
    TemplateValues v;
    int twentieths = 0;
    book.GetDefaultFont(v.font, twentieths);
    // Twentieths of a point become whole points with the fraction dropped: 170 gives 8.
    v.fontSize = twentieths / 20;
    v.header = book.PrintHeader();
    v.footer = book.PrintFooter();
    v.topMargin = Units::marginInchesToMm(book.PrintTopMargin());
    v.leftMargin = Units::marginInchesToMm(book.PrintLeftMargin());
    v.bottomMargin = Units::marginInchesToMm(book.PrintBottomMargin());
    v.rightMargin = Units::marginInchesToMm(book.PrintRightMargin());
    v.options = PrintOptions::of(book);
    // The call returns four values, but a template keeps only the scale; apply() takes the other
    // three from the book it works on.
    bool fit = false;
    int wide = 0, tall = 0;
    book.GetPrintScale(v.printScale, fit, wide, tall);
    // The row height comes from the report's state, not from the book.
    v.rowHeight = report.state().VyskaRadkuDefault;
    v.textPrint = report.state().textPrint;
    v.lockRow = panes.rows();
    v.lockCol = panes.cols();
    // The widths are those of sheet 1, whichever sheet is active.
    const int active = book.Sheet();
    // columnWidthsValue() reads the active sheet, so sheet 1 has to be active for the call; the
    // sheet that was active before is put back afterwards.
    book.SetSheet(1);
    v.columnWidths = columnWidthsValue(book, report.state().lastWidthIndex() + 1);
    book.SetSheet(active);
    return v;
}

TemplateValues TemplateValues::whenMissing(const TemplateValues& current, const QString& baseFont) {
    // Starting from the current layout means that every field not reset below falls back to what
    // the report has now.
    TemplateValues v = current;
    v.fontSize = 8;
    v.font = baseFont;
    v.textPrint = TextPrintSettings{};
    v.lockRow = 0;
    v.lockCol = 0;
    // An empty text splits into no entries, so apply() then leaves the column widths alone.
    v.columnWidths.clear();
    return v;
}

TemplateValues TemplateValues::read(const IniDocument& doc, const QString& section,
                                    const TemplateValues& d) {
    auto text = [&](const QString& key, const QString& defaultValue) {
        return doc.value(section, key, defaultValue);
    };
    auto integer = [&](const QString& key, int defaultValue) {
        return doc.integer(section, key, defaultValue);
    };
    auto boolean = [&](const QString& key, bool defaultValue) {
        return doc.boolean(section, key, defaultValue);
    };
    // Starts from the struct's own initial values, not from d, so each field has to be read below;
    // one left out would silently lose its fallback.
    TemplateValues v;
    v.fontSize = integer(Key::FontSize, d.fontSize);
    v.font = text(Key::Font, d.font);
    // Catches both an empty value stored under the key and a missing key whose fallback is empty.
    if (v.font.isEmpty())
        v.font = FallbackFont;
    v.header = text(Key::Header, d.header);
    v.footer = text(Key::Footer, d.footer);
    v.topMargin = integer(Key::TopMargin, d.topMargin);
    v.leftMargin = integer(Key::LeftMargin, d.leftMargin);
    v.bottomMargin = integer(Key::BottomMargin, d.bottomMargin);
    v.rightMargin = integer(Key::RightMargin, d.rightMargin);
    v.options.leftToRight = boolean(Key::LeftToRight, d.options.leftToRight);
    v.options.hCenter = boolean(Key::HCenter, d.options.hCenter);
    v.options.vCenter = boolean(Key::VCenter, d.options.vCenter);
    v.options.gridLines = boolean(Key::GridLines, d.options.gridLines);
    v.options.noColor = boolean(Key::NoColor, d.options.noColor);
    v.options.rowHeading = boolean(Key::RowHeading, d.options.rowHeading);
    v.options.colHeading = boolean(Key::ColHeading, d.options.colHeading);
    v.printScale = integer(Key::PrintScale, d.printScale);
    v.rowHeight = integer(Key::RowHeight, d.rowHeight);
    v.textPrint.PortTiskarny = text(Key::Port, d.textPrint.PortTiskarny);
    v.textPrint.CestinaTiskarny = integer(Key::CodePage, d.textPrint.CestinaTiskarny);
    v.textPrint.StranaPredTisk = boolean(Key::FeedBefore, d.textPrint.StranaPredTisk);
    v.textPrint.StranaPoTisk = boolean(Key::FeedAfter, d.textPrint.StranaPoTisk);
    v.textPrint.KondenzTisk = boolean(Key::Condensed, d.textPrint.KondenzTisk);
    v.lockRow = integer(Key::LockRow, d.lockRow);
    v.lockCol = integer(Key::LockCol, d.lockCol);
    v.textPrint.CPI = integer(Key::Cpi, d.textPrint.CPI);
    v.columnWidths = text(Key::Widths, d.columnWidths);
    return v;
}

IniDocument::Entries TemplateValues::entries() const {
    // The order of this list is the order of the keys in the file. read() looks values up by key,
    // so it does not depend on that order.
    return {
        {Key::FontSize, number(fontSize)},
        {Key::Font, font},
        {Key::Header, header},
        {Key::Footer, footer},
        {Key::TopMargin, number(topMargin)},
        {Key::LeftMargin, number(leftMargin)},
        {Key::BottomMargin, number(bottomMargin)},
        {Key::RightMargin, number(rightMargin)},
        {Key::LeftToRight, flag(options.leftToRight)},
        {Key::HCenter, flag(options.hCenter)},
        {Key::VCenter, flag(options.vCenter)},
        {Key::GridLines, flag(options.gridLines)},
        {Key::NoColor, flag(options.noColor)},
        {Key::RowHeading, flag(options.rowHeading)},
        {Key::ColHeading, flag(options.colHeading)},
        {Key::PrintScale, number(printScale)},
        {Key::RowHeight, number(rowHeight)},
        {Key::Port, textPrint.PortTiskarny},
        {Key::CodePage, number(textPrint.CestinaTiskarny)},
        {Key::FeedBefore, flag(textPrint.StranaPredTisk)},
        {Key::FeedAfter, flag(textPrint.StranaPoTisk)},
        {Key::Condensed, flag(textPrint.KondenzTisk)},
        {Key::LockRow, number(lockRow)},
        {Key::LockCol, number(lockCol)},
        {Key::Cpi, number(textPrint.CPI)},
        {Key::Widths, columnWidths},
    };
}

void TemplateValues::apply(Report& report, FrozenPanes& panes) const {
    TF1Book& book = report.book();
    book.SetPrintHeader(spaceWhenEmpty(header));
    book.SetPrintFooter(spaceWhenEmpty(footer));
    book.SetPrintTopMargin(Units::marginMmToInches(topMargin));
    book.SetPrintLeftMargin(Units::marginMmToInches(leftMargin));
    book.SetPrintBottomMargin(Units::marginMmToInches(bottomMargin));
    book.SetPrintRightMargin(Units::marginMmToInches(rightMargin));
    options.applyTo(book);
    // The text-print settings are replaced as a whole in the report's state; the book is not told
    // of them.
    report.state().textPrint = textPrint;
    // The counts come from the file unchecked by read(); the panes bring them into range, so a
    // LockRow of 30 freezes 20 rows.
    panes.setRows(lockRow);
    panes.setCols(lockCol);
    bool fit = false;
    int scale = 0, wide = 0, tall = 0;
    // Read back first, because SetPrintScale() takes all four values and the template holds only
    // the scale. The fit flag and the page counts are passed back unchanged.
    book.GetPrintScale(scale, fit, wide, tall);
    book.SetPrintScale(printScale, fit, wide, tall);
    // The height is stored in twips but set in millimetres, so the result can differ slightly from
    // the stored number.
    report.NastavZakladniVyskuRadku(Units::rowTwipsToMm(rowHeight));
    QStringList widths;
    // Split once, outside the loop, since each sheet gets the same list.
    RozlozSirky(columnWidths, widths);
    const int active = book.Sheet();
    // NastavSirkyListu() makes each sheet active in turn. An Error from it leaves this loop at
    // once: later sheets keep their widths, and neither the active sheet nor the base font below
    // is set.
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet)
        NastavSirkyListu(book, sheet, widths);
    book.SetSheet(active);
    book.SetDefaultFont(font, fontSize);
}
