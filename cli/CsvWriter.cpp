// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CsvWriter.h"

#include "cli/CsvValue.h"

#include "support/Amount.h"

#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QTime>

#include <string>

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

namespace {

// Hands the text gathered so far to the stream: as bytes to its device, or through the
// stream when it writes into a string.
void flush(std::string& text, QTextStream& out) {
    if (text.empty())
        return;
    if (QIODevice* device = out.device()) {
        out.flush();
        device->write(text.data(), static_cast<qint64>(text.size()));
    } else {
        out << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    text.clear();
}

} // namespace

// Values are written from their typed form into UTF-8 text, a block of lines at a time;
// only a value CsvValue does not take goes the QVariant way.
void write(Dataset& dataset, QTextStream& out) {
    const QList<DatasetField>& fields = dataset.fields();
    QStringList names;
    for (const DatasetField& f : fields)
        names.append(quoted(f.name));
    out << names.join(QLatin1Char(',')) << '\n';
    constexpr size_t BlockSize = 1 << 16;
    std::string text;
    text.reserve(BlockSize + 4096);
    for (dataset.first(); !dataset.eof(); dataset.next()) {
        for (int i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += ',';
            if (!CsvValue::append(fields[i], dataset.typedValue(i), text))
                text += field(fields[i], dataset.value(i)).toStdString();
        }
        text += '\n';
        if (text.size() >= BlockSize)
            flush(text, out);
    }
    flush(text, out);
}

} // namespace CsvWriter
