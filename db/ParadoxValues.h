// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/PxLib.h"
#include "db/TableFile.h"

#include <QVariant>

class ParadoxDocument;

/// Paradox field kinds and values: pxlib's field codes and value records to and from the
/// program's FieldDef and QVariant.
namespace ParadoxValues {
/// The program's description of a pxlib field (type, size, screen width).
FieldDef describe(const pxfield_t& field, const QString& name);
/// The pxlib field code for one of the program's field kinds, with its size.
std::pair<char, int> nativeType(const FieldDef& def);
/// The value of a field from its bytes in the record; text decoded with page. Memo and
/// blob fields give the part kept in the record (the leader). Nothing is allocated by
/// pxlib on the way, so a damaged value costs no memory; a BCD value whose digits do not
/// match the field reads as NULL, as pxlib reads it.
QVariant fromRecord(QByteArrayView bytes, const FieldDef& def, CodePage page);
/// A pxlib value record (allocated with the document's allocator) for a value given to a
/// field; raises Error naming the field when the value is not of its kind or does not fit.
pxval_t* fromVariant(const ParadoxDocument& doc, const QVariant& value, const FieldDef& def,
                     CodePage page);
/// Frees a value record made by pxlib or by fromVariant.
void release(const ParadoxDocument& doc, pxval_t* value, char type);
} // namespace ParadoxValues
