// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class TF1Book;

/// The column widths of a template ("SirkaSloupcu"): one entry per column from column 1,
/// each followed by a comma, either the width in 1/256 of a character or "E" for a hidden
/// column ("2560,3328,E,2048,").

/// The value for columns 1 to lastCol of the active sheet.
QString columnWidthsValue(const TF1Book& book, int lastCol);

/// Splits a value into its entries: each comma ends one (possibly empty); what follows the
/// last comma is dropped.
void RozlozSirky(const QString& value, QStringList& list);

/// Makes the sheet active and gives column i the i-th entry: "E" hides it, a whole number
/// becomes its width (a hidden column stays hidden). Entries past the sheet's last column
/// are ignored. An entry that is neither raises Error; the entries before it stay applied
/// and the sheet stays active.
void NastavSirkyListu(TF1Book& book, int sheet, const QStringList& list);
