// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/TypedFieldText.h"

#include "db/sql/FieldText.h"

#include <QDate>

namespace {

// Turns typed field values into UTF-16 display text appended to the caller's buffer, and numeric
// values into an Amount. The constructor splits the locale's date format into pieces once; append
// then chooses a conversion by the field's type, and appendDate replays those pieces for each
// date. A false or an empty optional sends the caller to another conversion, and by then nothing
// has been appended.
void appendUtf8(std::string_view utf8, std::u16string& out) {
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    out.append(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

/// Appends plain ASCII text (the caller checked it is ASCII) without a conversion.
bool appendAscii(std::string_view text, std::u16string& out) {
    // The whole text is checked before anything is appended, so after a false return append can
    // pass the same text to appendUtf8 without doubling its beginning. The unsigned cast matters
    // where char is signed: there the byte 0xC3 is negative and would pass as ASCII.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    out.append(text.begin(), text.end());
    return true;
}

void appendDigits(std::uint64_t value, int minimum, std::u16string& out) {
    // Room for the longest 64-bit value, 18446744073709551615, which has twenty digits.
    char16_t digits[20];
    int count = 0;
    // Digits come out last first, so 305 is stored as 5, 0, 3 and popped in reverse below. The
    // body runs at least once, which makes 0 print as "0".
    do {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    // Lowers minimum and leaves count alone, because count still says how many digits wait in the
    // array. For 7 with minimum 2 it writes one zero, then the 7.
    for (; count < minimum; --minimum)
        out.push_back(u'0');
    while (count > 0)
        out.push_back(digits[--count]);
}

int digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

/// The number of a run of digits, -1 when one is not a digit.
int number(std::string_view digits) {
    // Has no overflow check, so runs must be short; appendDate passes two or four characters.
    int value = 0;
    for (const char c : digits) {
        if (digit(c) < 0)
            return -1;
        value = value * 10 + digit(c);
    }
    return value;
}

} // namespace

TypedFieldText::TypedFieldText(const DatasetField& field, const QLocale& locale)
    : m_type(field.type) {
    // appendDigits writes from u'0' up, so a locale with other digits cannot use it. Returning
    // here leaves m_datesTyped false, and append then refuses dates.
    if (m_type != FieldType::Date || locale.zeroDigit() != QStringLiteral("0"))
        return;
    // Days, months and years in digits and literal characters; any other letter or a
    // quote leaves the dates to QLocale.
    const QString format = FieldText::dateFormat(locale);
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        using Kind = DatePiece::Kind;
        std::optional<Kind> kind;
        // Runs that match none of these, such as "MMM" or a single "y", reach the letter test
        // below and end the parsing.
        if (c == u'd' && run <= 2)
            kind = run == 1 ? Kind::Day : Kind::Day2;
        else if (c == u'M' && run <= 2)
            kind = run == 1 ? Kind::Month : Kind::Month2;
        else if (c == u'y' && (run == 2 || run == 4))
            kind = run == 2 ? Kind::Year2 : Kind::Year4;
        else if (c.isLetter() || c == u'\'')
            return;
        if (kind) {
            m_date.push_back({*kind, {}});
        } else {
            // Neighbouring literals join into one piece: "d. M. yyyy" becomes Day, ". ", Month, ".
            // ", Year4.
            if (m_date.empty() || m_date.back().kind != Kind::Literal)
                m_date.push_back({Kind::Literal, {}});
            m_date.back().literal.append(size_t(run), char16_t(c.unicode()));
        }
        i += run;
    }
    // Set only once the whole format is understood. An early return may leave m_date half filled,
    // and this flag keeps those pieces from being used.
    m_datesTyped = true;
}

bool TypedFieldText::append(const TypedValue& value, std::u16string& out) const {
    if (value.kind == TypedValue::Kind::Null)
        return true; // NULL is empty
    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo:
        if (value.kind != TypedValue::Kind::Text)
            return false;
        if (!appendAscii(value.text, out))
            appendUtf8(value.text, out);
        return true;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
        if (value.kind != TypedValue::Kind::Integer)
            return false;
        if (value.integer < 0)
            out.push_back(u'-');
        // Subtracting from 0 in unsigned arithmetic also gives the magnitude of the lowest signed
        // 64-bit value, whose negation does not fit the signed type.
        appendDigits(value.integer < 0 ? 0 - static_cast<std::uint64_t>(value.integer)
                                       : static_cast<std::uint64_t>(value.integer),
                     1, out);
        return true;
    case FieldType::Boolean:
        if (value.kind != TypedValue::Kind::Integer)
            return false;
        out.append(value.integer != 0 ? u"True" : u"False");
        return true;
    case FieldType::Date:
        return value.kind == TypedValue::Kind::Text && m_datesTyped && appendDate(value.text, out);
    default:
        return false;
    }
}

// The first ten characters as an ISO date ("YYYY-MM-DD"), as the QVariant way reads them.
bool TypedFieldText::appendDate(std::string_view iso, std::u16string& out) const {
    // The size test comes first because it guards the indexing and the substr calls. Text after
    // the tenth character is ignored.
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-')
        return false;
    const int year = number(iso.substr(0, 4));
    const int month = number(iso.substr(5, 2));
    const int day = number(iso.substr(8, 2));
    // The -1 from number fails here too, for the year by the first test and for month and day by
    // isValid. This is the last refusal, so out is still untouched.
    if (year < 1 || !QDate::isValid(year, month, day))
        return false;
    for (const DatePiece& piece : m_date) {
        switch (piece.kind) {
        case DatePiece::Kind::Literal:
            out.append(piece.literal);
            break;
        case DatePiece::Kind::Day:
        case DatePiece::Kind::Day2:
            appendDigits(std::uint64_t(day), piece.kind == DatePiece::Kind::Day2 ? 2 : 1, out);
            break;
        case DatePiece::Kind::Month:
        case DatePiece::Kind::Month2:
            appendDigits(std::uint64_t(month), piece.kind == DatePiece::Kind::Month2 ? 2 : 1, out);
            break;
        case DatePiece::Kind::Year2:
            // 2005 gives "05".
            appendDigits(std::uint64_t(year % 100), 2, out);
            break;
        case DatePiece::Kind::Year4:
            appendDigits(std::uint64_t(year), 4, out);
            break;
        }
    }
    return true;
}

std::optional<Amount> TypedFieldText::amount(FieldType type, const TypedValue& value) {
    if (value.kind == TypedValue::Kind::Null)
        return Amount();
    const bool money = type == FieldType::Currency || type == FieldType::BCD;
    if (!money && type != FieldType::Float)
        return std::nullopt;
    // In a money field a whole number goes straight to Amount; in a Float field it passes through
    // double, like a Real value.
    if (value.kind == TypedValue::Kind::Integer)
        return money ? Amount::fromInteger(value.integer)
                     : Amount::fromDouble(double(value.integer));
    if (value.kind == TypedValue::Kind::Real)
        return Amount::fromDouble(value.real);
    return std::nullopt;
}
