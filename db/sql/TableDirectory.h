// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

/// The table files (.dbf, .db) of one directory and the SQL names they go by: a file is
/// named by its base name ("ZAK" for ZAK.DBF); when two files share a base name, the
/// Paradox one is named by its whole file name. Names match case-blind.
class TableDirectory {
public:
    struct Entry {
        QString fileName;  ///< as it lies in the directory
        QString tableName; ///< the SQL name of its table
    };

    explicit TableDirectory(QString directory);

    const QString& directory() const { return m_directory; }
    /// Reads the directory listing again.
    void rescan();
    /// The table of a file name with its extension ("zak.dbf").
    std::optional<Entry> byFileName(const QString& name) const;
    /// The table of an SQL name ("zak", or "zak.db" for a Paradox twin).
    std::optional<Entry> byTableName(const QString& name) const;
    /// The full path of an entry's file.
    QString path(const Entry& entry) const;
    /// True when the name ends with a table extension (".dbf" or ".db", case-blind).
    static bool hasTableExtension(const QString& name);

private:
    /// The entry whose part (file or table name) matches the name case-blind.
    std::optional<Entry> find(const QString& name, QString Entry::*part) const;

    QString m_directory;
    QList<Entry> m_entries;
};
