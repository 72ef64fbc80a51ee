// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/SqlValue.h"

#include "db/TableChanges.h"
#include "support/Amount.h"
#include "support/Error.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sqlite3.h>

#include <cmath>

namespace SqlValue {

namespace {

// Converts single values between QVariant, SQLite and the pending changes of a table row. On the
// way to SQLite, store() picks a storage class and passes the value to one of three sinks: a
// function result, a statement parameter or a Stored copy. Values written into a table go through
// addChange(), which throws when one does not fit its field. Query results are read in two steps:
// resultValue() takes a view of the column and fromResult() makes a QVariant of it, falling back
// to the value's own storage class instead of failing.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("HH:mm:ss");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Dates and times get a fixed layout with leading zeros, so comparing the texts also compares the
// moments. Milliseconds are dropped.
QString isoText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(DateFormat);
    case QMetaType::QTime:
        return value.toTime().toString(TimeFormat);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(DateTimeFormat);
    default:
        return value.toString();
    }
}

QString text(sqlite3_value* value) {
    // The text must be fetched before its size: this call converts the value to UTF-16, and the
    // byte count below is then the count of that form. Two bytes make one code unit, hence the
    // division.
    const auto* data = static_cast<const char16_t*>(sqlite3_value_text16(value));
    return QString::fromUtf16(data, sqlite3_value_bytes16(value) / 2);
}

// Being noreturn, it lets the callers go on after the call as if the value had passed the check.
[[noreturn]] void refuse(sqlite3_value* value, const FieldDef& field) {
    throw Error(
        QStringLiteral("Hodnotu \"%1\" nelze uložit do pole %2.").arg(text(value), field.name));
}

// Parses text for a date, time or timestamp field. Each branch leaves result unset when the text
// does not match, and the check at the end turns that into an Error.
QVariant dateLike(sqlite3_value* value, const FieldDef& field) {
    const QString t = text(value).trimmed();
    QVariant result;
    if (field.type == FieldType::Date) {
        const QDate d = QDate::fromString(t.left(10), DateFormat);
        // Anything longer than a bare date must have a valid time from position 11 on: "2024-05-01
        // 12:30:00" is stored as 2024-05-01, while "2024-05-01x" is refused.
        if (d.isValid() &&
            (t.size() == 10 || QTime::fromString(t.mid(11, 8), TimeFormat).isValid()))
            result = d;
    } else if (field.type == FieldType::Time) {
        // The last eight characters are taken, so a full timestamp gives its time part:
        // "2024-05-01 12:30:00" becomes 12:30:00.
        const QTime tm = QTime::fromString(t.right(8), TimeFormat);
        if (tm.isValid())
            result = tm;
    } else {
        // Cutting at 19 characters drops a fraction of a second, as in "2024-05-01 12:30:00.250".
        QDateTime dt = QDateTime::fromString(t.left(19), DateTimeFormat);
        // A date alone means midnight of that day. If it is no real date, the combined value is
        // invalid too and is refused below.
        if (!dt.isValid() && t.size() == 10)
            dt = QDateTime(QDate::fromString(t, DateFormat), QTime(0, 0));
        if (dt.isValid())
            result = dt;
    }
    if (!result.isValid())
        refuse(value, field);
    return result;
}

void addNumber(TableChanges& changes, int index, sqlite3_value* value, const FieldDef& field) {
    // Text that looks like a number is converted here: "12.5" counts as a float and is accepted,
    // "abc" stays text and is refused.
    const int type = sqlite3_value_numeric_type(value);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        refuse(value, field);
    switch (field.type) {
    case FieldType::Float:
        return changes.addReal(index, sqlite3_value_double(value));
    case FieldType::Currency:
    case FieldType::BCD:
        // An integer goes to Amount directly, because a double cannot hold every 64-bit integer
        // exactly.
        return changes.addOther(
            index, QVariant::fromValue(type == SQLITE_INTEGER
                                           ? Amount::fromInteger(sqlite3_value_int64(value))
                                           : Amount::fromDouble(sqlite3_value_double(value))));
    case FieldType::Boolean:
        // SQLite cuts a real towards zero when it is read as an integer, so 0.5 is stored as
        // false. fromResult() follows the same rule.
        return changes.addInteger(index, sqlite3_value_int64(value) != 0 ? 1 : 0);
    default:
        // Whole-number fields accept a real without a fraction: 3.0 is stored as 3, while 3.5
        // differs from its integer part and is refused rather than rounded.
        if (type == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(value);
            if (d != static_cast<double>(static_cast<qint64>(d)))
                refuse(value, field);
        }
        return changes.addInteger(index, sqlite3_value_int64(value));
    }
}

} // namespace

// SQLite derives the affinity from parts of these names, so changing one can change how values
// compare. CHAR and TEXT give text affinity, names with INT integer, FLOAT real; the date,
// BOOLEAN, MONEY and DECIMAL names give numeric, which leaves ISO dates as text because they do
// not look like numbers.
QString declaredType(const FieldDef& field) {
    switch (field.type) {
    case FieldType::String:
        return QStringLiteral("CHAR(%1)").arg(field.size);
    case FieldType::SmallInt:
        return QStringLiteral("SMALLINT");
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
        return QStringLiteral("INTEGER");
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::Float:
        return QStringLiteral("FLOAT");
    case FieldType::Currency:
        return QStringLiteral("MONEY");
    case FieldType::BCD:
        return QStringLiteral("DECIMAL(%1,%2)").arg(field.size).arg(field.decimals);
    case FieldType::Date:
        return QStringLiteral("DATE");
    case FieldType::Time:
        return QStringLiteral("TIME");
    case FieldType::DateTime:
        return QStringLiteral("TIMESTAMP");
    case FieldType::Memo:
        return QStringLiteral("TEXT");
    case FieldType::Blob:
        return QStringLiteral("BLOB");
    }
    // Reached for a field type without a case above; BLOB affinity makes SQLite store the value
    // unconverted.
    return QStringLiteral("BLOB");
}

namespace {

// Hands a value to the sink as the SQLite storage class it travels as.
template <typename Sink> int store(const QVariant& value, const Sink& sink) {
    if (value.isNull())
        return sink.null();
    // Amount is not a built-in type with a case in the switch, so without this test it would reach
    // the default branch and travel as text.
    if (value.metaType() == QMetaType::fromType<Amount>())
        return sink.real(value.value<Amount>().toDouble());
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return sink.integer(value.toLongLong());
    case QMetaType::Double:
        return sink.real(value.toDouble());
    case QMetaType::QByteArray:
        return sink.blob(value.toByteArray());
    default:
        return sink.text(isoText(value).toUtf8());
    }
}

// The sqlite3_result functions return nothing, so each method reports SQLITE_OK to fit the int
// that store() returns. Bytes are passed as SQLITE_TRANSIENT because they are temporaries of
// store(): SQLite has to copy them before the call returns.
struct ResultSink {
    sqlite3_context* context;
    int null() const { return sqlite3_result_null(context), SQLITE_OK; }
    int integer(qint64 v) const { return sqlite3_result_int64(context, v), SQLITE_OK; }
    int real(double v) const { return sqlite3_result_double(context, v), SQLITE_OK; }
    int blob(const QByteArray& b) const {
        sqlite3_result_blob64(context, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                              SQLITE_TRANSIENT);
        return SQLITE_OK;
    }
    int text(const QByteArray& t) const {
        sqlite3_result_text64(context, t.constData(), static_cast<sqlite3_uint64>(t.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8);
        return SQLITE_OK;
    }
};

// Passes on SQLite's own code, so a parameter index out of range reaches the caller of bind().
// Bytes are copied for the same reason as in ResultSink.
struct BindSink {
    sqlite3_stmt* statement;
    int index;
    int null() const { return sqlite3_bind_null(statement, index); }
    int integer(qint64 v) const { return sqlite3_bind_int64(statement, index, v); }
    int real(double v) const { return sqlite3_bind_double(statement, index, v); }
    int blob(const QByteArray& b) const {
        return sqlite3_bind_blob64(statement, index, b.constData(),
                                   static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
    }
    int text(const QByteArray& t) const {
        return sqlite3_bind_text64(statement, index, t.constData(),
                                   static_cast<sqlite3_uint64>(t.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
};

struct StoredSink {
    Stored* out;
    // Writes nothing: a new Stored already has kind Null.
    int null() const { return SQLITE_OK; }
    int integer(qint64 v) const {
        out->kind = Stored::Kind::Integer;
        out->integer = v;
        return SQLITE_OK;
    }
    int real(double v) const {
        out->kind = Stored::Kind::Real;
        out->real = v;
        return SQLITE_OK;
    }
    int blob(const QByteArray& b) const {
        out->kind = Stored::Kind::Blob;
        out->bytes = b;
        return SQLITE_OK;
    }
    int text(const QByteArray& t) const {
        out->kind = Stored::Kind::Text;
        out->bytes = t;
        return SQLITE_OK;
    }
};

} // namespace

Stored stored(const QVariant& value) {
    Stored result;
    // The code can be ignored, as every method of StoredSink returns SQLITE_OK.
    store(value, StoredSink{&result});
    return result;
}

void setResult(sqlite3_context* context, const QVariant& value) {
    store(value, ResultSink{context});
}

int bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    return store(value, BindSink{statement, index});
}

void addChange(TableChanges& changes, int index, sqlite3_value* value, const FieldDef& field) {
    // NULL is handled before the field type is looked at, so the conversions below do not meet it
    // and any field type takes it.
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return changes.addNull(index);
    switch (field.type) {
    case FieldType::String:
    case FieldType::Memo: {
        // As in text(), the pointer comes first, so that the byte count is that of the UTF-8 form.
        // A number written into a text field arrives here as its text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return changes.addText(
            index, std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(value))));
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return changes.addOther(index, dateLike(value, field));
    case FieldType::Blob:
        return changes.addBlob(index,
                               QByteArrayView(static_cast<const char*>(sqlite3_value_blob(value)),
                                              sqlite3_value_bytes(value)));
    default:
        return addNumber(changes, index, value, field);
    }
}

ResultValue resultValue(sqlite3_stmt* statement, int column) {
    ResultValue value;
    // The type is asked for before any value is read, because SQLite leaves it undefined after a
    // conversion. Each branch then reads the column in its own storage class, so none takes place.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        value.kind = Stored::Kind::Integer;
        value.integer = sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        value.kind = Stored::Kind::Real;
        value.real = sqlite3_column_double(statement, column);
        break;
    case SQLITE_BLOB: {
        value.kind = Stored::Kind::Blob;
        // SQLite gives a null pointer for an empty blob; with length 0 that is still a valid empty
        // view.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        value.bytes = std::string_view(data, size_t(sqlite3_column_bytes(statement, column)));
        break;
    }
    default: {
        value.kind = Stored::Kind::Text;
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        value.bytes = std::string_view(data, size_t(sqlite3_column_bytes(statement, column)));
        break;
    }
    }
    return value;
}

// The first switch tries to read the value as the field type. A value that does not fit breaks out
// of it and is returned by its storage class: "n/a" in an Integer column stays text, and 2.5 stays
// a real.
QVariant fromResult(const ResultValue& value, FieldType type) {
    using Kind = Stored::Kind;
    if (value.kind == Kind::Null)
        return QVariant();
    const auto text = [&] {
        return QString::fromUtf8(value.bytes.data(), qsizetype(value.bytes.size()));
    };
    const bool numeric = value.kind == Kind::Integer || value.kind == Kind::Real;
    // Stays 0 for text and blobs, so it may be used only where numeric is true.
    const double real = value.kind == Kind::Integer ? double(value.integer) : value.real;
    switch (type) {
    case FieldType::Currency:
    case FieldType::BCD:
        if (value.kind == Kind::Integer)
            return QVariant::fromValue(Amount::fromInteger(value.integer));
        if (value.kind == Kind::Real)
            return QVariant::fromValue(Amount::fromDouble(value.real));
        break;
    case FieldType::Float:
        if (numeric)
            return real;
        break;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
        if (value.kind == Kind::Integer)
            return QVariant::fromValue<qint64>(value.integer);
        break;
    case FieldType::Boolean:
        // A real reads as the integer SQLite converts it to (towards zero).
        if (numeric)
            return value.kind == Kind::Integer ? value.integer != 0 : std::trunc(value.real) != 0;
        break;
    case FieldType::Date: {
        // For a number the text is empty, so the date is invalid and the number itself is returned
        // at the end. A timestamp gives its date part.
        const QDate d = QDate::fromString(text().left(10), DateFormat);
        if (d.isValid())
            return d;
        break;
    }
    case FieldType::Time: {
        // Cutting at eight characters drops a fraction: "12:30:00.250" reads as 12:30:00.
        const QTime t = QTime::fromString(text().left(8), TimeFormat);
        if (t.isValid())
            return t;
        break;
    }
    case FieldType::DateTime: {
        const QDateTime dt = QDateTime::fromString(text().left(19), DateTimeFormat);
        if (dt.isValid())
            return dt;
        break;
    }
    // Text, memo and blob columns need no reading of their own; the value keeps its storage class.
    default:
        break;
    }
    // A value of another kind than its column (SQLite columns are not strict).
    switch (value.kind) {
    case Kind::Integer:
        return QVariant::fromValue<qint64>(value.integer);
    case Kind::Real:
        return value.real;
    case Kind::Blob:
        return QByteArray(value.bytes.data(), qsizetype(value.bytes.size()));
    // Only text is left here, since Null returned at the top.
    default:
        return text();
    }
}

// Looks at the value in the current row, so the statement must stand on one. NULL gives String,
// which loses nothing when later rows hold numbers: fromResult() returns those by their storage
// class.
FieldType typeOfColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return FieldType::Integer;
    case SQLITE_FLOAT:
        return FieldType::Float;
    case SQLITE_BLOB:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

} // namespace SqlValue
