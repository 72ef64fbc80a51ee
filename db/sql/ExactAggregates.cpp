// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/ExactAggregates.h"

#include "support/DecimalSum.h"

#include <sqlite3.h>

#include <new>

namespace {

enum class Kind { Sum, Total, Avg };

struct State {
    DecimalSum sum;
    std::int64_t count = 0;   ///< values added (NULLs skipped)
    std::int64_t integer = 0; ///< the integer sum while every value was an integer
    bool approximate = false; ///< a value that was no integer came in
    bool overflow = false;    ///< the integer sum overflowed
};

/// The state of the aggregate; nullptr when none was made (create false) or no memory.
State* stateOf(sqlite3_context* context, bool create) {
    // SQLite hands out zeroed memory, aligned for 8 bytes only (the exact sum wants 16): a
    // flag byte first telling a made State, the State at the next aligned place after it.
    constexpr int Size = static_cast<int>(sizeof(State) + alignof(State));
    auto* raw = static_cast<unsigned char*>(sqlite3_aggregate_context(context, create ? Size : 0));
    if (!raw)
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(raw + 1);
    void* place = raw + 1 + (alignof(State) - address % alignof(State)) % alignof(State);
    if (!raw[0]) {
        if (!create)
            return nullptr;
        new (place) State();
        raw[0] = 1;
    }
    return std::launder(static_cast<State*>(place));
}

void step(sqlite3_context* context, int, sqlite3_value** argv) {
    const int type = sqlite3_value_numeric_type(argv[0]);
    if (type == SQLITE_NULL)
        return;
    State* state = stateOf(context, true);
    if (!state)
        return sqlite3_result_error_nomem(context);
    ++state->count;
    if (type == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_value_int64(argv[0]);
        state->sum.add(v);
        if (!state->approximate && !state->overflow &&
            __builtin_add_overflow(state->integer, v, &state->integer))
            state->approximate = state->overflow = true;
    } else {
        state->sum.add(sqlite3_value_double(argv[0]));
        state->approximate = true;
    }
}

// A window frame lets a value go; as with SQLite, a sum once real stays real.
void inverse(sqlite3_context* context, int, sqlite3_value** argv) {
    const int type = sqlite3_value_numeric_type(argv[0]);
    State* state = stateOf(context, false);
    if (type == SQLITE_NULL || !state)
        return;
    --state->count;
    if (type == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_value_int64(argv[0]);
        state->sum.remove(v);
        if (!state->approximate)
            state->integer -= v;
    } else {
        state->sum.remove(sqlite3_value_double(argv[0]));
    }
}

void result(sqlite3_context* context) {
    const auto kind =
        static_cast<Kind>(reinterpret_cast<std::intptr_t>(sqlite3_user_data(context)));
    const State* state = stateOf(context, false);
    if (!state || state->count == 0) {
        if (kind == Kind::Total)
            sqlite3_result_double(context, 0.0);
        else
            sqlite3_result_null(context);
        return;
    }
    switch (kind) {
    case Kind::Sum:
        if (state->overflow)
            sqlite3_result_error(context, "integer overflow", -1);
        else if (state->approximate)
            sqlite3_result_double(context, state->sum.value());
        else
            sqlite3_result_int64(context, state->integer);
        break;
    case Kind::Total:
        sqlite3_result_double(context, state->sum.value());
        break;
    case Kind::Avg:
        sqlite3_result_double(context, state->sum.mean(state->count));
        break;
    }
}

void finish(sqlite3_context* context) {
    result(context);
    if (State* state = stateOf(context, false))
        state->~State();
}

void define(sqlite3* db, const char* name, Kind kind) {
    sqlite3_create_window_function(db, name, 1,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   reinterpret_cast<void*>(static_cast<std::intptr_t>(kind)), step,
                                   finish, result, inverse, nullptr);
}

} // namespace

void ExactAggregates::install(sqlite3* db) {
    define(db, "sum", Kind::Sum);
    define(db, "total", Kind::Total);
    define(db, "avg", Kind::Avg);
}
