// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"

#include <QString>
#include <QVariant>

#include <string_view>

struct sqlite3_context;
struct sqlite3_value;
struct sqlite3_stmt;
class TableChanges;

/// How values of each field type travel between our QVariants and SQLite: text as text,
/// integers and Booleans as integers, floats and amounts as reals, dates as ISO text
/// ("YYYY-MM-DD", "HH:MM:SS", "YYYY-MM-DD HH:MM:SS") so that SQLite's date functions and
/// ordering work, blobs as blobs.
namespace SqlValue {
/// The declared SQL type of a column of that field type (it sets the column's affinity).
QString declaredType(const FieldDef& field);
/// A value as the SQLite storage class it travels as (what SQL compares and orders).
struct Stored {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; ///< UTF-8 text or blob bytes
};
Stored stored(const QVariant& value);
/// Sets a function or column result.
void setResult(sqlite3_context* context, const QVariant& value);
/// Binds a value to a statement parameter (1-based).
int bind(sqlite3_stmt* statement, int index, const QVariant& value);
/// Adds the value to write into a field (index `index`, of that type) to the changes, typed
/// for the field; raises Error when it does not fit.
void addChange(TableChanges& changes, int index, sqlite3_value* value, const FieldDef& field);
/// A result column's value as the statement holds it, without a copy: the bytes (UTF-8 text
/// or blob bytes) stay valid until the statement steps on.
struct ResultValue {
    Stored::Kind kind = Stored::Kind::Null;
    qint64 integer = 0;
    double real = 0;
    std::string_view bytes;
};
ResultValue resultValue(sqlite3_stmt* statement, int column);
/// A result value, read as the given field type.
QVariant fromResult(const ResultValue& value, FieldType type);
/// The field type a result value of an expression column has (its SQLite storage class).
FieldType typeOfColumn(sqlite3_stmt* statement, int column);
} // namespace SqlValue
