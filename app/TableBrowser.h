// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// What the linked volume box, directory list, filter box and file list show, worked out
/// from the file system without any window: the lists follow one current directory.
class TableBrowser {
public:
    /// One line of the directory list: the directories from the volume's root down to the
    /// current one (opened), then the current one's subdirectories.
    struct DirectoryEntry {
        QString path;
        QString label; ///< the folder's name ("/" for the file-system root)
        int depth = 0; ///< indentation level
        bool open = false;
    };
    /// One choice of the filter box.
    struct Filter {
        QString caption;
        QString mask; ///< "*.dbf;*.db"
    };

    /// Starts in a directory (made absolute and clean).
    explicit TableBrowser(const QString& directory);

    const QString& directory() const { return m_directory; }
    /// Moves to another directory; false (and nothing changes) when it does not exist.
    bool setDirectory(const QString& directory);
    const QString& mask() const { return m_mask; }
    void setMask(const QString& mask) { m_mask = mask; }

    /// The mount point of the volume holding the current directory.
    QString volume() const;
    /// The root paths of the mounted volumes a user can browse, sorted.
    static QStringList volumes();
    /// The directory list for the current directory.
    QList<DirectoryEntry> directoryEntries() const;
    /// The names of the files in the current directory that match the mask (case-blind),
    /// sorted.
    QStringList files() const;
    /// The choices of a filter text "Caption|mask|Caption|mask".
    static QList<Filter> parseFilter(const QString& filter);

private:
    QString m_directory;
    QString m_mask = QStringLiteral("*.dbf;*.db");
};
