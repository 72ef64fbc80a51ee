// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/TableDirectory.h"

#include "support/CzechText.h"

#include <QDir>
#include <QFileInfo>

// Lists the table files of a directory and gives each an SQL name. The listing is read on
// construction and again by rescan(); lookups search that stored list, so files added later stay
// unknown until then. An empty directory name stands for the current directory.
TableDirectory::TableDirectory(QString directory) : m_directory(std::move(directory)) {
    rescan();
}

bool TableDirectory::hasTableExtension(const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("dbf") || suffix == QLatin1String("db");
}

void TableDirectory::rescan() {
    // The list must be empty before the loop, because byTableName() searches it while it is being
    // filled.
    m_entries.clear();
    const QString root = m_directory.isEmpty() ? QStringLiteral(".") : m_directory;
    QStringList names = QDir(root).entryList(QDir::Files | QDir::Readable, QDir::Name);
    // dBASE files first, so that they keep the bare name when a Paradox twin exists.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).suffix().toLower() == QLatin1String("dbf") &&
               QFileInfo(b).suffix().toLower() != QLatin1String("dbf");
    });
    for (const QString& name : names) {
        if (!hasTableExtension(name))
            continue;
        const QString base = QFileInfo(name).completeBaseName();
        // Finds names given out earlier in this loop. ZAK.DBF comes first and becomes "ZAK";
        // zak.db then finds that name taken and becomes "zak.db".
        const bool taken = byTableName(base).has_value();
        m_entries.append(Entry{name, taken ? name : base});
    }
}

std::optional<TableDirectory::Entry> TableDirectory::find(const QString& name,
                                                          QString Entry::*part) const {
    // Both sides go through the same conversion, so letter case does not matter. The first match
    // in list order wins.
    const QString wanted = VelkaPismenaCZ(name);
    for (const Entry& entry : m_entries) {
        if (VelkaPismenaCZ(entry.*part) == wanted)
            return entry;
    }
    return std::nullopt;
}

std::optional<TableDirectory::Entry> TableDirectory::byFileName(const QString& name) const {
    return find(name, &Entry::fileName);
}

std::optional<TableDirectory::Entry> TableDirectory::byTableName(const QString& name) const {
    return find(name, &Entry::tableName);
}

QString TableDirectory::path(const Entry& entry) const {
    return QDir(m_directory.isEmpty() ? QStringLiteral(".") : m_directory).filePath(entry.fileName);
}
