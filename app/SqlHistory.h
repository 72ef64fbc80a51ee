// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// The SQL console's history, kept in "tek_dbf.ini" in the per-user config directory: the
/// statements in order, as section "Main_DBF" with the count under "edit1.Items.Count" and
/// each statement under "edit1.Items.Item<i>".
class SqlHistory {
public:
    explicit SqlHistory(const QString& fileName = QStringLiteral("tek_dbf.ini"));

    /// The stored statements; none when the file or the section is missing.
    QStringList load() const;
    /// Replaces the stored statements in one write (line breaks inside a statement become
    /// blanks, as the console holds one line). Raises Error when the file cannot be written.
    void save(const QStringList& statements) const;

private:
    QString m_file;
};
