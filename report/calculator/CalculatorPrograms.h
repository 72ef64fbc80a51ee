// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// The desktop calculators the viewer hands values to, in the order they are looked for,
/// with the keys each one understands. Keys are X11 key names ("Delete", "period", "7").
struct CalculatorProgram {
    /// How a calculator takes a negative value.
    enum class Sign {
        KeyAfter,     ///< the digits, then its sign-change key
        LeadingMinus, ///< an expression editor: "-" before the digits
        Parenthesised ///< no sign-change key: "(0-", the digits, ")", keeping a pending operation
    };

    QString executable;  ///< the program's name on PATH
    QString windowClass; ///< its X11 window class (WM_CLASS), compared case-blind
    QString clearKey;    ///< clears the entry
    QString decimalKey;  ///< the decimal separator
    Sign sign;
    QString signKey; ///< for Sign::KeyAfter

    /// gnome-calculator, kcalc, galculator, xcalc.
    static const std::vector<CalculatorProgram>& all();
    /// The program whose window class this is, nullptr for none of ours.
    static const CalculatorProgram* byWindowClass(const QString& windowClass);

    /// The keys that put a value's text into this calculator: the clear key, then the text
    /// key by key (blanks around it ignored; digits, the decimal separator "," or "." and a
    /// leading "-"), then the sign as the calculator takes it. Characters a number does not
    /// hold are left out.
    QStringList keysFor(const QString& text) const;
};
