// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SqlHistory.h"

#include "support/IniFile.h"

namespace {
// Stores the console's statements as a count and numbered keys in one INI section, with itemKey
// giving load and save the same key names.
const QString Section = QStringLiteral("Main_DBF");
const QString CountKey = QStringLiteral("edit1.Items.Count");

QString itemKey(int index) {
    return QStringLiteral("edit1.Items.Item") + QString::number(index);
}
} // namespace

SqlHistory::SqlHistory(const QString& fileName) : m_file(fileName) {}

QStringList SqlHistory::load() const {
    const IniFile ini(m_file);
    const int count = ini.readInteger(Section, CountKey, 0);
    QStringList statements;
    for (int i = 0; i < count; ++i) {
        // A missing key is skipped: a count of 3 without Item1 gives two statements, still in
        // order.
        if (ini.valueExists(Section, itemKey(i)))
            statements.append(ini.readString(Section, itemKey(i)));
    }
    return statements;
}

void SqlHistory::save(const QStringList& statements) const {
    QList<std::pair<QString, QString>> values;
    values.append({CountKey, QString::number(statements.size())});
    for (int i = 0; i < statements.size(); ++i) {
        QString line = statements[i];
        // The pair is replaced first, so that CR LF becomes one blank instead of two.
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        line.replace(QLatin1Char('\r'), QLatin1Char(' '));
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        values.append({itemKey(i), line});
    }
    IniFile(m_file).writeSection(Section, values);
}
