// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/TableInfo.h"

#include "db/DbfTable.h"

#include <QFileInfo>

// Describes a table as lines of Czech text. describe() reads the table's properties and adds a
// line for each, then one per field and one per reported problem, while typeName() supplies the
// kind shown beside a field's native letter. Nothing is kept between calls.
QString TableInfo::typeName(FieldType type) {
    switch (type) {
    case FieldType::String:
        return QStringLiteral("String");
    case FieldType::SmallInt:
        return QStringLiteral("SmallInt");
    case FieldType::Integer:
        return QStringLiteral("Integer");
    case FieldType::Word:
        return QStringLiteral("Word");
    case FieldType::Boolean:
        return QStringLiteral("Boolean");
    case FieldType::Float:
        return QStringLiteral("Float");
    case FieldType::Currency:
        return QStringLiteral("Currency");
    case FieldType::BCD:
        return QStringLiteral("BCD");
    case FieldType::Date:
        return QStringLiteral("Date");
    case FieldType::Time:
        return QStringLiteral("Time");
    case FieldType::DateTime:
        return QStringLiteral("DateTime");
    case FieldType::Memo:
        return QStringLiteral("Memo");
    case FieldType::Blob:
        return QStringLiteral("Blob");
    case FieldType::AutoInc:
        return QStringLiteral("AutoInc");
    }
    // Reached only by a value outside the cases above. With no default label, a compiler that
    // warns about unhandled enumerators can point out a kind added later.
    return {};
}

QStringList TableInfo::describe(const TableFile& table) {
    QStringList lines;
    lines << QStringLiteral("Soubor: %1").arg(QFileInfo(table.fileName()).fileName())
          << QStringLiteral("Formát: %1").arg(table.formatName());
    // The cast gives null for a table that is not a DbfTable, and the version line is then left
    // out. Two hexadecimal digits padded with zero turn 3 into 0x03.
    if (const auto* dbf = dynamic_cast<const DbfTable*>(&table))
        lines << QStringLiteral("Verze: 0x%1").arg(dbf->version(), 2, 16, QLatin1Char('0'));
    lines << QStringLiteral("Počet vět: %1").arg(table.recordCount())
          << QStringLiteral("Kódová stránka: %1").arg(codePageName(table.codePage()))
          << QStringLiteral("Pole: %1").arg(table.fields().size());
    for (const FieldDef& field : table.fields()) {
        // Only printable ASCII is shown as it is: 0x43 gives C, while a control code such as 0x02
        // gives a question mark, so it cannot disturb the tab-separated line.
        const QChar letter = field.nativeType >= 0x20 && field.nativeType < 0x7F
                                 ? QChar::fromLatin1(field.nativeType)
                                 : QChar(u'?');
        lines << QStringLiteral("%1\t%2 %3\t%4\t%5")
                     .arg(field.name, letter, typeName(field.type))
                     .arg(field.size)
                     .arg(field.decimals);
    }
    for (const QString& problem : table.problems())
        lines << QStringLiteral("Upozornění: %1").arg(problem);
    return lines;
}
