// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

/// Column widths of a grid layout kept in "Sloupky.ini": section "Rozmery tabulky >NAME<",
/// keys "Sirka sloupku c.0", "Sirka sloupku c.1", ... holding widths in pixels.
class ColumnWidths {
public:
    /// A layout name; the file lies in the per-user config directory unless a path is given.
    explicit ColumnWidths(QString layoutName,
                          const QString& fileName = QStringLiteral("Sloupky.ini"));

    /// The stored widths of the first count columns; -1 where none is stored (a missing
    /// file or key, or a negative or unreadable value).
    QList<int> read(int count) const;
    /// Stores the widths of all columns in one write; keys of further columns stay.
    void write(const QList<int>& widths) const;

private:
    QString section() const;
    static QString key(int column);

    QString m_layout;
    QString m_file;
};
