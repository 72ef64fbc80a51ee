// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

/// The [Desktop Entry] group of a .desktop file, and the command it gives for opening a
/// file.
class DesktopEntry {
public:
    /// Reads the file; throws Error naming it when it cannot be read.
    explicit DesktopEntry(const QString& path);

    /// The value of a key with its escapes (\s \n \t \r \\) resolved; empty when missing.
    QString value(const QString& key) const;
    /// The value for the current locale (Key[cs_CZ], Key[cs], then Key).
    QString localizedValue(const QString& key) const;

    /// The Exec line split into words with its field codes filled in for one file:
    /// %f %F %u %U the file, %i "--icon" and the Icon key, %c the localized Name, %k the
    /// entry's own path, %% a percent sign; other codes are dropped. A line without a file
    /// code gets the file as its last argument. Empty when the entry has no Exec line.
    QStringList commandFor(const QString& file) const;

private:
    QString expand(const QString& word, const QString& file, bool& fileUsed) const;

    QString m_path;
    QHash<QString, QString> m_values;
};
