// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/ColumnKind.h"

ColumnKind columnKind(FieldType type) {
    switch (type) {
    case FieldType::String:
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time:
    case FieldType::Boolean:
    case FieldType::Memo:
        return ColumnKind::Text;
    case FieldType::AutoInc:
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Word:
        return ColumnKind::Integer;
    case FieldType::Currency:
    case FieldType::Float:
    case FieldType::BCD:
        return ColumnKind::Amount;
    case FieldType::Blob:
        return ColumnKind::None;
    }
    return ColumnKind::None;
}
