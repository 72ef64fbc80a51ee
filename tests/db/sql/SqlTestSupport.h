// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/QueryDataset.h"
#include "support/Error.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace SqlTest {

/// Every row of a result, each value as the grid shows it, fields joined by "|".
inline QStringList rowsOf(const std::shared_ptr<SqlEngine>& engine, const QString& sql,
                          const QueryParams& params = {}) {
    QueryDataset result(engine, sql, params);
    QStringList rows;
    for (result.first(); !result.eof(); result.next()) {
        QStringList values;
        for (int f = 0; f < result.fieldCount(); ++f)
            values.append(result.text(f));
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

/// The message of the Error that work raises, empty when it raises none.
inline QString errorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const Error& e) {
        return e.message();
    }
    return QString();
}

} // namespace SqlTest
