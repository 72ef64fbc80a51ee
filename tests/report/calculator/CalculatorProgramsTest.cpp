// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/calculator/CalculatorPrograms.h"

#include <gtest/gtest.h>

namespace {

// Checks the table of known calculators: the order in which they are tried, the lookup by window
// class and the key names that type a value into each. The helper finds an entry by its executable
// and throws for an unknown name, so a misspelt case fails loudly. It hands out a reference into
// the table, so the entries must outlive the call.
const CalculatorProgram& program(const char* name) {
    for (const CalculatorProgram& p : CalculatorProgram::all())
        if (p.executable == QLatin1String(name))
            return p;
    throw std::runtime_error(name);
}

TEST(CalculatorPrograms, LookedForInTheirOrderAndKnownByWindowClassCaseBlind) {
    QStringList order;
    for (const CalculatorProgram& p : CalculatorProgram::all())
        order << p.executable;
    EXPECT_EQ(order, (QStringList{"gnome-calculator", "kcalc", "galculator", "xcalc"}));
    // Addresses are compared: the lookup must return the table's own entry, not an equal copy.
    EXPECT_EQ(CalculatorProgram::byWindowClass(QStringLiteral("Galculator")),
              &program("galculator"));
    EXPECT_EQ(CalculatorProgram::byWindowClass(QStringLiteral("XCalc")), &program("xcalc"));
    EXPECT_EQ(CalculatorProgram::byWindowClass(QStringLiteral("Gnome-calculator")),
              &program("gnome-calculator"));
    EXPECT_EQ(CalculatorProgram::byWindowClass(QStringLiteral("xterm")), nullptr);
}

TEST(CalculatorPrograms, TheEntryClearedTheTextTypedAndTheSignAsEachCalculatorTakesIt) {
    // The first key clears the entry, surrounding blanks are dropped and a comma or full stop
    // becomes the decimal key. A minus differs: xcalc and kcalc change the sign after the digits,
    // galculator gets (0-7.25), gnome-calculator takes it first.
    const struct {
        const char* program;
        const char* text;
        QStringList keys;
    } cases[] = {
        {"xcalc", " 12,50 ", {"Delete", "1", "2", "period", "5", "0"}},
        {"xcalc", "-3,00", {"Delete", "3", "period", "0", "0", "n"}},
        {"kcalc", "-0,66", {"Escape", "0", "period", "6", "6", "backslash"}},
        {"kcalc", "1234.5", {"Escape", "1", "2", "3", "4", "period", "5"}},
        {"galculator", "7,25", {"Delete", "7", "period", "2", "5"}},
        {"galculator",
         "-7,25",
         {"Delete", "parenleft", "0", "minus", "7", "period", "2", "5", "parenright"}},
        {"gnome-calculator", "-1,5", {"Escape", "minus", "1", "KP_Decimal", "5"}},
        {"gnome-calculator", "2", {"Escape", "2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(program(c.program).keysFor(QString::fromLatin1(c.text)), c.keys)
            << c.program << " " << c.text;
}

} // namespace
