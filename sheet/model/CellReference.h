// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

/// Cell references in the A1 style: "C6", "$C$6", column letters "A".."IV".
namespace CellReference {
/// The letters of a 1-based column (1 "A", 27 "AA").
QString columnLetters(int col);
/// "C6", or "$C$6" when absolute.
QString text(int row, int col, bool absolute = false);
QString text(int row, int col, bool absRow, bool absCol);

struct Parsed {
    int row = 0;
    int col = 0;
    bool absRow = false;
    bool absCol = false;
};
/// Reads a whole reference like "C6" or "$C$6"; nothing when it is not one.
std::optional<Parsed> parse(QStringView text);
} // namespace CellReference
