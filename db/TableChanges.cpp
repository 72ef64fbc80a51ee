// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/TableChanges.h"

namespace {
/// The type of the marker for a field left as it is.
struct UnchangedField {};
} // namespace

Q_DECLARE_METATYPE(UnchangedField)

QVariant TableChanges::unchanged() {
    return QVariant::fromValue(UnchangedField{});
}

int TableChanges::unchangedType() {
    static const int type = qMetaTypeId<UnchangedField>();
    return type;
}
