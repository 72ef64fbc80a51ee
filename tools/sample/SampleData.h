// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"

#include <QList>
#include <QString>
#include <QVariant>

/// The content of the bundled sample tables: a few Czech customers, their invoices and a
/// price list, made the same on every run.
namespace SampleData {
struct Table {
    QString fileName;
    QList<FieldDef> fields;
    QList<QList<QVariant>> rows;
};

/// zakaznici.dbf (with memos), faktury.dbf and cenik.db (Paradox).
QList<Table> tables();
/// Writes every table into a directory (made when missing), replacing earlier ones with
/// their memo and index files. Raises Error on failure.
void writeAll(const QString& directory);
} // namespace SampleData
