// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/DruhPole.h"

// Sorts field types into column kinds. The switch has no default, so a compiler that warns about
// unhandled enumerators can point to a new field type; without a case of its own, such a type
// falls to the last return and becomes Nic.
DruhPole druhPole(FieldType type) {
    switch (type) {
    case FieldType::String:
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time:
    case FieldType::Boolean:
    case FieldType::Memo:
        return DruhPole::Text;
    case FieldType::AutoInc:
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Word:
        return DruhPole::Cele;
    case FieldType::Currency:
    case FieldType::Float:
    case FieldType::BCD:
        return DruhPole::Castka;
    case FieldType::Blob:
        return DruhPole::Nic;
    }
    return DruhPole::Nic;
}
