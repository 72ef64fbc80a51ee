// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/PageSetup.h"

#include "report/core/Units.h"

#include "components/ConversionError.h"
#include "sheet/TF1Book.h"
#include "support/Error.h"

namespace {

/// A margin text as a whole number of millimetres, or nothing.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    // Trimming is needed because marginText pads to four characters: "  19" gives 19, while "1.5"
    // or an empty text gives nothing.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString spaceWhenEmpty(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

PageSetup PageSetup::read(const TF1Book& book, const TextPrintSettings& text) {
    PageSetup s;
    s.header = book.PrintHeader();
    s.footer = book.PrintFooter();
    s.margins[Top] = marginText(book.PrintTopMargin());
    s.margins[Left] = marginText(book.PrintLeftMargin());
    s.margins[Bottom] = marginText(book.PrintBottomMargin());
    s.margins[Right] = marginText(book.PrintRightMargin());
    s.options = PrintOptions::of(book);
    s.text = text;
    // Fills four fields at once; the dialog's fit-to-pages values are only carried along so that
    // store can write them back with the scale.
    book.GetPrintScale(s.scale, s.fitToPages, s.pagesWide, s.pagesTall);
    return s;
}

QString PageSetup::marginText(double inches) {
    // The rounding to whole millimetres is not undone by store: 0.75 inch becomes 18.75, is shown
    // as 19 and goes back as 19 / 25 = 0.76 inch.
    return QString::asprintf("%4.0f", inches * 25);
}

std::optional<PageSetup::Problem> PageSetup::problem() const {
    if (scale > 400 || scale < 10)
        return Problem{Problem::Scale, QStringLiteral("Povolené rozmezí je 10 - 400")};
    // The loop index serves both as Margin and as Problem::Field, so the two enums must keep the
    // same order of sides.
    for (int m = Top; m <= Right; ++m) {
        if (!wholeNumber(margins[m]))
            return Problem{Problem::Field(m), ConversionError(ConversionError::Reason::NotANumber,
                                                              margins[m].trimmed())
                                                  .message()};
    }
    return std::nullopt;
}

void PageSetup::store(TF1Book& book, TextPrintSettings& textSettings) const {
    // This check has to stay ahead of the first setter: it keeps a bad value from leaving the
    // sheet half changed, and it guarantees that the wholeNumber results dereferenced below hold a
    // value.
    if (const auto p = problem())
        throw Error(p->message);
    book.SetPrintHeader(spaceWhenEmpty(header));
    book.SetPrintFooter(spaceWhenEmpty(footer));
    book.SetPrintTopMargin(Units::marginMmToInches(*wholeNumber(margins[Top])));
    book.SetPrintLeftMargin(Units::marginMmToInches(*wholeNumber(margins[Left])));
    book.SetPrintBottomMargin(Units::marginMmToInches(*wholeNumber(margins[Bottom])));
    book.SetPrintRightMargin(Units::marginMmToInches(*wholeNumber(margins[Right])));
    options.applyTo(book);
    textSettings = text;
    book.SetPrintScale(scale, fitToPages, pagesWide, pagesTall);
}
