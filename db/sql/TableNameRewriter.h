// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/TableDirectory.h"

#include <QList>
#include <QString>

/// Rewrites the table names of a statement to the SQL names of the directory's tables:
/// NAME.dbf (which SQLite would read as schema.table) and "NAME.dbf" become "NAME"; a bare
/// name keeps its meaning. String literals, quoted names of no table, keywords and
/// function names are left alone.
class TableNameRewriter {
public:
    explicit TableNameRewriter(const TableDirectory& directory) : m_directory(directory) {}

    /// The statement with its table names rewritten.
    QString rewrite(const QString& sql);
    /// The tables the last rewritten statement names: those given with their file name
    /// first, then bare names that match a table (which may be columns or aliases).
    const QList<TableDirectory::Entry>& namedTables() const { return m_named; }
    const QList<TableDirectory::Entry>& possibleTables() const { return m_possible; }

private:
    void note(QList<TableDirectory::Entry>& list, const TableDirectory::Entry& entry);

    const TableDirectory& m_directory;
    QList<TableDirectory::Entry> m_named;
    QList<TableDirectory::Entry> m_possible;
};
