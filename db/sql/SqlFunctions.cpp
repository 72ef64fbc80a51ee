// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/SqlFunctions.h"

#include "db/sql/ExactAggregates.h"

#include <QString>

#include <sqlite3.h>

namespace {

// Replaces SQLite's upper, lower and like with versions that use Qt's Unicode case rules.
// Arguments come in as UTF-16 through textOf, and changed text goes back as UTF-8 through setText.
QString textOf(sqlite3_value* value) {
    // The text is asked for before its size: this call may convert the value to UTF-16, and the
    // byte count must be that of the converted text. Two bytes make one QString unit.
    const auto* data = static_cast<const char16_t*>(sqlite3_value_text16(value));
    return QString::fromUtf16(data, sqlite3_value_bytes16(value) / 2);
}

void setText(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The buffer dies when this function returns, so SQLITE_TRANSIENT makes SQLite take its own
    // copy.
    sqlite3_result_text64(context, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
}

// upper(X) and lower(X); NULL stays NULL.
void changeCase(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const bool upper = sqlite3_user_data(context) != nullptr;
    const QString text = textOf(argv[0]);
    setText(context, upper ? text.toUpper() : text.toLower());
}

// like(PATTERN, X[, ESCAPE]): both sides lower-cased, then SQLite's own LIKE matching.
void like(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(context);
    }
    unsigned int escape = 0;
    if (argc == 3) {
        const QString e = textOf(argv[2]);
        // The size counts UTF-16 units, so an empty text and a character that needs a surrogate
        // pair are both refused.
        if (e.size() != 1)
            return sqlite3_result_error(context, "ESCAPE expression must be a single character",
                                        -1);
        escape = e.at(0).unicode();
    }
    const QByteArray pattern = textOf(argv[0]).toLower().toUtf8();
    const QByteArray text = textOf(argv[1]).toLower().toUtf8();
    // sqlite3_strlike returns 0 for a match and folds only ASCII itself: 'č%' finds 'ČESKO'
    // because both were lower-cased above.
    sqlite3_result_int(context,
                       sqlite3_strlike(pattern.constData(), text.constData(), escape) == 0);
}

} // namespace

void SqlFunctions::install(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // Only the address matters, as the mark that tells upper from lower in changeCase. It is
    // static because SQLite keeps the pointer after install returns.
    static int upperTag = 1;
    sqlite3_create_function_v2(db, "upper", 1, flags, &upperTag, changeCase, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, changeCase, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, like, nullptr, nullptr, nullptr);
    ExactAggregates::install(db);
}
