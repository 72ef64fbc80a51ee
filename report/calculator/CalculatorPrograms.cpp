// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/calculator/CalculatorPrograms.h"

const std::vector<CalculatorProgram>& CalculatorProgram::all() {
    using S = CalculatorProgram::Sign;
    static const std::vector<CalculatorProgram> programs = {
        // An expression editor: Escape empties it; the keypad's separator is the locale's.
        {QStringLiteral("gnome-calculator"),
         QStringLiteral("gnome-calculator"),
         QStringLiteral("Escape"),
         QStringLiteral("KP_Decimal"),
         S::LeadingMinus,
         {}},
        // Escape is its "C" (the entry), backslash its "+/-"; "." and "," both separate.
        {QStringLiteral("kcalc"), QStringLiteral("kcalc"), QStringLiteral("Escape"),
         QStringLiteral("period"), S::KeyAfter, QStringLiteral("backslash")},
        // Delete is its "C" (the entry); "+/-" has no key, so "(0-x)" keeps a pending sum.
        {QStringLiteral("galculator"),
         QStringLiteral("galculator"),
         QStringLiteral("Delete"),
         QStringLiteral("period"),
         S::Parenthesised,
         {}},
        // Delete clears the display, "n" negates.
        {QStringLiteral("xcalc"), QStringLiteral("XCalc"), QStringLiteral("Delete"),
         QStringLiteral("period"), S::KeyAfter, QStringLiteral("n")},
    };
    return programs;
}

const CalculatorProgram* CalculatorProgram::byWindowClass(const QString& windowClass) {
    for (const CalculatorProgram& p : all())
        if (p.windowClass.compare(windowClass, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QStringList CalculatorProgram::keysFor(const QString& text) const {
    const QString t = text.trimmed();
    const bool negative = t.startsWith(u'-');
    QStringList digits;
    for (const QChar c : t) {
        if (c.isDigit() && c.unicode() < 128)
            digits << QString(c);
        else if (c == u',' || c == u'.')
            digits << decimalKey;
    }
    QStringList keys{clearKey};
    if (negative && sign == Sign::LeadingMinus)
        keys << QStringLiteral("minus");
    if (negative && sign == Sign::Parenthesised)
        keys << QStringLiteral("parenleft") << QStringLiteral("0") << QStringLiteral("minus");
    keys << digits;
    if (negative && sign == Sign::Parenthesised)
        keys << QStringLiteral("parenright");
    if (negative && sign == Sign::KeyAfter)
        keys << signKey;
    return keys;
}
