// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CsvWriter.h"

#include "support/Amount.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace CsvWriter {

namespace {

QString quoted(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString inner = text;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString plain(const DatasetField& field, const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Amount>())
        return value.value<Amount>().toPlainString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    case QMetaType::Double:
        return field.decimals > 0 ? QString::number(value.toDouble(), 'f', field.decimals)
                                  : QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toHex());
    default:
        return value.toString();
    }
}

} // namespace

QString field(const DatasetField& field, const QVariant& value) {
    return value.isNull() ? QString() : quoted(plain(field, value));
}

void write(Dataset& dataset, QTextStream& out) {
    const QList<DatasetField>& fields = dataset.fields();
    QStringList names;
    for (const DatasetField& f : fields)
        names.append(quoted(f.name));
    out << names.join(QLatin1Char(',')) << '\n';
    QString line;
    for (dataset.first(); !dataset.eof(); dataset.next()) {
        line.clear();
        for (int i = 0; i < fields.size(); ++i) {
            if (i > 0)
                line += QLatin1Char(',');
            line += field(fields[i], dataset.value(i));
        }
        out << line << '\n';
    }
}

} // namespace CsvWriter
