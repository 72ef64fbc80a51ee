// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/KvRealLogic.h"

#include "components/ConversionError.h"
#include "support/CzechText.h"
#include "support/ExactDecimal.h"

#include <cstdint>

namespace {

// Padding adds at most this many zeros, whatever the number of decimal places.
const QString kPadding = QStringLiteral("000000000");
// amountText() makes its rounding step ten times larger for each digit beyond this count.
constexpr int kSignificantDigits = 15;

// Spaces are removed before parsing, but the exception carries the text as it was given.
ExactDecimal parsed(const QString& text, QChar separator) {
    const QString plain = OdstranMezery(text);
    const auto number = ExactDecimal::parse(plain, {separator, QChar(), QChar(), true});
    if (!number)
        throw ConversionError(ConversionError::Reason::NotANumber, text);
    return *number;
}

} // namespace

std::optional<QChar> KvRealLogic::filterChar(QChar typed, const QString& text, int decimalPlaces,
                                             QChar separator) {
    const bool digit = typed >= QLatin1Char('0') && typed <= QLatin1Char('9');
    const bool allowed = digit || typed == QLatin1Char('\b') || typed == QLatin1Char(',') ||
                         typed == QLatin1Char('.') || typed == QLatin1Char('-') ||
                         typed == separator;
    if (!allowed)
        return std::nullopt;
    QChar c = typed;
    // Converted before the tests below, so with a comma as separator a "." typed into "1,5" is
    // refused as a second one.
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = separator;
    if (c == separator && (decimalPlaces <= 0 || text.contains(separator)))
        return std::nullopt;
    if (c == QLatin1Char('-') && text.contains(QLatin1Char('-')))
        return std::nullopt;
    return c;
}

// The order matters: the padding needs a separator to follow, and the cut comes last to trim the
// surplus zeros. With two places and padding, ",5" becomes "0,5", then "0,5000000000", then
// "0,50".
QString KvRealLogic::normalise(const QString& text, int decimalPlaces, bool padWithZeros,
                               QChar separator) {
    QString s = OdstranMezery(text);
    if (s.isEmpty())
        s = QStringLiteral("0");
    if (s.startsWith(separator))
        s.prepend(QLatin1Char('0'));
    if (padWithZeros && decimalPlaces > 0) {
        if (!s.contains(separator))
            s += separator;
        s += kPadding;
    }
    // Cutting past the end changes nothing, so unpadded text with fewer decimals stays as it is.
    // Without decimal places the separator goes too: "12,7" becomes "12".
    const qsizetype at = s.indexOf(separator);
    if (at >= 0)
        s.truncate(decimalPlaces > 0 ? at + 1 + decimalPlaces : at);
    return s;
}

Amount KvRealLogic::readAmount(const QString& text, QChar separator) {
    const auto count = parsed(text, separator).tenThousandths(ExactDecimal::Halves::ToEven);
    if (!count)
        throw ConversionError(ConversionError::Reason::OutOfRange, text);
    return Amount::fromCount(*count);
}

// Text that is no number already fails in parsed(); OutOfRange is left for numbers that do not
// fit.
int KvRealLogic::readWholeNumber(const QString& text, QChar separator) {
    const auto whole = parsed(text, separator).wholePart();
    if (!whole)
        throw ConversionError(ConversionError::Reason::OutOfRange, text);
    return *whole;
}

QString KvRealLogic::amountText(Amount amount, QChar separator) {
    const bool negative = amount.count() < 0;
    // Subtracting as unsigned also works for the lowest 64-bit count, whose positive value has no
    // signed form.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount.count())
                                       : static_cast<std::uint64_t>(amount.count());
    // Beyond 15 significant digits the last ones are rounded off, halves away from zero; an
    // amount has at most 15 whole digits, so only decimals are ever dropped.
    const int digits = static_cast<int>(QString::number(magnitude).size());
    std::uint64_t step = 1;
    for (int i = kSignificantDigits; i < digits; ++i)
        step *= 10;
    // A step of 1 must be skipped: half of it is 0 in whole numbers, so the test would add one to
    // every amount. A count of 12345678901234567 has 17 digits, so the step is 100, the rest 67
    // rounds up and the text is "1234567890123,46".
    if (step > 1)
        magnitude = (magnitude / step + (magnitude % step >= step / 2 ? 1 : 0)) * step;

    // The zeros in front keep the place value: a count of 500 gives "0500", then "05", and the
    // text "0,05".
    QString fraction =
        QString::number(magnitude % Amount::Scale).rightJustified(4, QLatin1Char('0'));
    // A whole amount loses all four zeros, and the empty fraction then leaves the separator out.
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString result = QString::number(magnitude / Amount::Scale);
    if (!fraction.isEmpty())
        result += separator + fraction;
    if (negative && magnitude != 0)
        result.prepend(QLatin1Char('-'));
    return result;
}

// Nothing is stripped here, so spaces after the separator count as well.
int KvRealLogic::decimalCount(const QString& text, QChar separator) {
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? 0 : static_cast<int>(text.size() - at - 1);
}
