// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/QueryParam.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

/// The monthly logs of failed statements: "log/" under the GLOBAL alias directory, one
/// file per kind ("SQL_Open", "SQL_Exec") and month (SQL_Open0726.log for July 2026), CP1250
/// text with CR LF line ends, blocks appended and never truncated.
class SqlLog {
public:
    /// What one failure reports.
    struct Failure {
        QString kind;      ///< "SQL_Open" or "SQL_Exec"
        QString component; ///< the query's Name
        QString message;   ///< the statement's error
        QStringList sql;   ///< the statement's lines
        QueryParams params;
    };

    /// The log file of a kind for the month of a date.
    static QString path(const QString& kind, const QDate& date);
    /// Appends the failure's block (creating the file with its first line when the month's
    /// file does not exist yet). Raises EInOutError when the file cannot be written.
    static void write(const Failure& failure, const QDateTime& now);
    /// The block's text as it goes into the file (Unicode, CR LF line ends).
    static QString block(const Failure& failure, const QDateTime& now);
};
