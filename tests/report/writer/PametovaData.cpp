// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/report/writer/PametovaData.h"

#include "support/Error.h"

// Serves rows to the writer's tests from a generator or stored lists; the chosen failing row
// throws first, and its message counts rows from 1.
QVariant PametovaData::value(qint64 row, int field) {
    if (row == m_failRow)
        throw Error(QStringLiteral("Chyba čtení věty %1").arg(row + 1));
    return m_value ? m_value(row, field) : m_rows.at(row).at(field);
}

DatasetField pole(const char* name, FieldType type, int width) {
    DatasetField field;
    field.name = QString::fromUtf8(name);
    field.type = type;
    field.displayWidth = width;
    return field;
}
