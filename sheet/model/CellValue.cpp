// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/CellValue.h"

// Maps each error to the text shown for it; a code outside the enum, as a cast from a raw byte
// could make, leaves the switch and gives "#VALUE!".
QString cellErrorText(CellError error) {
    switch (error) {
    case CellError::Null:
        return QStringLiteral("#NULL!");
    case CellError::Div0:
        return QStringLiteral("#DIV/0!");
    case CellError::Value:
        return QStringLiteral("#VALUE!");
    case CellError::Ref:
        return QStringLiteral("#REF!");
    case CellError::Name:
        return QStringLiteral("#NAME?");
    case CellError::Num:
        return QStringLiteral("#NUM!");
    case CellError::NA:
        return QStringLiteral("#N/A");
    }
    return QStringLiteral("#VALUE!");
}
