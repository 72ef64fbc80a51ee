// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/grid/ColumnWidths.h"

#include "support/IniFile.h"

// Keeps one grid layout's column widths in its own section of an INI file, one key per column
// number. Both read() and write() open the file anew and build their names through section() and
// key(), so the two agree on where a width lies.
ColumnWidths::ColumnWidths(QString layoutName, const QString& fileName)
    : m_layout(std::move(layoutName)), m_file(fileName) {}

QString ColumnWidths::section() const {
    return QStringLiteral("Rozmery tabulky >") + m_layout + QLatin1Char('<');
}

QString ColumnWidths::key(int column) {
    return QStringLiteral("Sirka sloupku c.") + QString::number(column);
}

QList<int> ColumnWidths::read(int count) const {
    const IniFile ini(m_file);
    QList<int> widths;
    for (int i = 0; i < count; ++i) {
        const int width = ini.readInteger(section(), key(i), -1);
        // Any negative stored number becomes -1, so callers have one value to test for.
        widths.append(width >= 0 ? width : -1);
    }
    return widths;
}

void ColumnWidths::write(const QList<int>& widths) const {
    IniFile ini(m_file);
    // Starting from the stored entries keeps those of columns beyond the list when the section is
    // written back.
    QList<std::pair<QString, QString>> values = ini.values(section());
    for (int i = 0; i < widths.size(); ++i) {
        const QString name = key(i);
        auto it = std::find_if(values.begin(), values.end(), [&](const auto& entry) {
            // Ignoring case updates a key spelled differently in place instead of adding a second
            // one.
            return entry.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it != values.end())
            it->second = QString::number(widths[i]);
        else
            values.append({name, QString::number(widths[i])});
    }
    ini.writeSection(section(), values);
}
