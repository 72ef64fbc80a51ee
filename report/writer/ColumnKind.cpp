// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/ColumnKind.h"

// The whole-number test comes first, so a type that passes both tests becomes Integer and gets no
// column total.
ColumnKind columnKind(FieldType type) {
    if (isWholeNumber(type))
        return ColumnKind::Integer;
    if (isNumeric(type))
        return ColumnKind::Amount;
    return type == FieldType::Blob ? ColumnKind::None : ColumnKind::Text;
}
