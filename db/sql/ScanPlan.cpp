// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/ScanPlan.h"

#include <QList>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

using Op = ScanPlan::Comparison::Op;

// Turns a scan plan into a short text and back. encode writes up to four parts joined by
// semicolons and leaves out those at their default, so a default plan becomes an empty text.
// decode picks a reader by the first letter of each part and gives up on the whole text at the
// first part it cannot read.
bool isOp(char c) {
    // strchr also finds the zero that ends its string, so a zero character needs a test of its
    // own.
    return std::strchr("=<l>g", c) != nullptr && c != '\0';
}

/// The number at the start of text (digits only), moving text past it.
std::optional<int> number(std::string_view& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a minus sign, hence the test for negatives; a number too big for int fails
    // as well, and text then stays where it was.
    if (error != std::errc() || end == text.data() || value < 0)
        return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

std::optional<ScanPlan::Comparison> comparison(std::string_view text) {
    ScanPlan::Comparison c;
    const auto field = number(text);
    if (!field || text.empty() || !isOp(text.front()))
        return std::nullopt;
    c.field = *field;
    c.op = static_cast<Op>(text.front());
    text.remove_prefix(1);
    const auto argument = number(text);
    // The argument must end the item: "4>1" gives field 4, '>' and argument 1, while "4>1x" is
    // refused.
    if (!argument || !text.empty())
        return std::nullopt;
    c.argument = *argument;
    return c;
}

} // namespace

QByteArray ScanPlan::encode() const {
    QByteArray text;
    if (!order.empty())
        text += RowOrder::encode(order);
    if (!comparisons.empty()) {
        if (!text.isEmpty())
            text += ';';
        text += 'c';
        for (size_t i = 0; i < comparisons.size(); ++i) {
            if (i > 0)
                text += ',';
            text += QByteArray::number(comparisons[i].field) +
                    static_cast<char>(comparisons[i].op) +
                    QByteArray::number(comparisons[i].argument);
        }
    }
    // All bits set is the default that decode starts from, so it needs no part. Columns 0 to 4
    // give 0x1f, written "u1f".
    if (columnsUsed != ~quint64(0)) {
        if (!text.isEmpty())
            text += ';';
        text += 'u' + QByteArray::number(columnsUsed, 16);
    }
    if (limited) {
        if (!text.isEmpty())
            text += ';';
        text += 'l';
    }
    return text;
}

std::optional<ScanPlan> ScanPlan::decode(const char* text) {
    ScanPlan plan;
    if (!text || !*text)
        return plan;
    for (const QByteArray& part : QByteArray(text).split(';')) {
        // An empty part comes from a doubled, leading or trailing semicolon.
        if (part.isEmpty())
            return std::nullopt;
        switch (part.front()) {
        case 'o': {
            auto terms = RowOrder::decode(part.constData());
            if (!terms)
                return std::nullopt;
            plan.order = std::move(*terms);
            break;
        }
        case 'c':
            // A bare "c" splits into one empty item, which comparison refuses.
            for (const QByteArray& item : part.sliced(1).split(',')) {
                const auto c = comparison(std::string_view(item.constData(), item.size()));
                if (!c)
                    return std::nullopt;
                plan.comparisons.push_back(*c);
            }
            break;
        case 'u': {
            bool ok = false;
            plan.columnsUsed = part.sliced(1).toULongLong(&ok, 16);
            if (!ok)
                return std::nullopt;
            break;
        }
        case 'l':
            if (part.size() != 1)
                return std::nullopt;
            plan.limited = true;
            break;
        default:
            return std::nullopt;
        }
    }
    return plan;
}
