// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class Workbook;

/// Gives a new workbook one sheet per name, in order. A name the workbook refuses (too
/// long, a forbidden character, taken twice) becomes "List" and its number.
void createSheets(Workbook& book, const QStringList& names);
