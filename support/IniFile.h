// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/IniDocument.h"

#include <QString>
#include <QStringList>

#include <functional>

/// A private-profile (ini) file, read and written as the system relies on it: sections and
/// keys compare case-blind (Czech letters too), keys keep their file order, a missing file,
/// section or key reads as the default. The file is CP1250 with CR LF; it is read afresh on
/// every call (nothing is cached) and written whole, so a crash never leaves half a file.
/// A value that begins or ends with a blank or a quote is stored in quotes, so it reads
/// back exactly. Every write reads the file afresh under an fcntl lock on the file and
/// writes it before the lock is let go, so programs writing the same file in turn never
/// lose each other's changes.
class IniFile {
public:
    /// A bare name lies in the per-user config directory; a path is used as given.
    explicit IniFile(const QString& name);

    const QString& fileName() const { return m_path; }

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    /// A value that is not a whole number reads as the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    /// True for any non-zero whole number.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    /// Raise Error when a name would break the file (=, [, ], a line break, leading or
    /// trailing blanks), when a value holds a line break, or when the file cannot be
    /// written; nothing is written then.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    /// The whole file as it is now; a missing file is an empty document. Unlike the reads
    /// above, a file that exists but cannot be read raises Error.
    IniDocument read() const;
    /// Reads the file under the lock, lets change() alter it and writes it whole once
    /// (nothing when it did not change). Raises Error, writing nothing, when the file
    /// cannot be read or written or change() raises.
    void edit(const std::function<void(IniDocument&)>& change);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    /// The keys of a section in file order.
    QStringList keys(const QString& section) const;
    /// The keys and values of a section in file order.
    QList<std::pair<QString, QString>> values(const QString& section) const;

    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);
    /// Replaces a whole section by the given keys and values in one write.
    void writeSection(const QString& section, const QList<std::pair<QString, QString>>& values);

private:
    /// The document of the file; a file that cannot be read reads as empty.
    IniDocument load() const;

    QString m_path;
};
