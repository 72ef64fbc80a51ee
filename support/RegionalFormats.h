// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

/// The regional formats (dates, numbers, yes/no) of the program: the ones the user chose
/// for the system, or Czech where the system has none (the C or POSIX locale, or no LANG).
namespace RegionalFormats {
/// The locale to use for a system locale.
QLocale forSystem(const QLocale& system);
/// Makes forSystem(QLocale::system()) the default of every QLocale() made afterwards;
/// the programs call it before they make any window or file.
void apply();
} // namespace RegionalFormats
