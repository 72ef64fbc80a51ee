// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a dBASE table of any size with Czech text, numbers, dates and amounts, the way the
// benchmarks and by-hand measurements want it: datoskop-gendbf N OUT.dbf
#include "db/DbfTable.h"
#include "support/Error.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QtEndian>

#include <cstdio>

namespace {

// Lets DbfTable create an empty table, then writes the records past it as raw bytes and sets the
// record count in the header last. The values are computed from the record number alone, so the
// same count gives the same records. Rows are gathered in a chunk to save writes, and a failure
// thrown as an exception ends with its message and status 1.
const char* const names[] = {"Novák",  "Svoboda", "Dvořák", "Černý", "Procházka",
                             "Kučera", "Veselý",  "Horák",  "Němec", "Pokorný"};
const char* const towns[] = {"Praha",          "Brno",     "Ostrava",          "Plzeň",
                             "Liberec",        "Olomouc",  "České Budějovice", "Hradec Králové",
                             "Ústí nad Labem", "Pardubice"};

/// Fields: ID N(10), JMENO C(30), MESTO C(30), DATUM D, CASTKA N(14,2), POCET N(8),
/// PLATI L, POZNAMKA C(20): 119 bytes a record, like the tables users keep.
QList<FieldDef> benchFields() {
    // The widths add up to 10 + 30 + 30 + 8 + 14 + 8 + 1 + 17 = 118 bytes; the deletion flag in
    // front makes 119. The order must match the order in which main() appends the values.
    return {{"ID", FieldType::Integer, 10},      {"JMENO", FieldType::String, 30},
            {"MESTO", FieldType::String, 30},    {"DATUM", FieldType::Date},
            {"CASTKA", FieldType::Float, 14, 2}, {"POCET", FieldType::Integer, 8},
            {"PLATI", FieldType::Boolean},       {"POZNAMKA", FieldType::String, 17}};
}

// Pads or cuts to exactly width bytes. Text must be encoded before it comes here: "Dvořák" takes 6
// bytes in code page 1250 but 8 in UTF-8.
QByteArray field(const QByteArray& text, int width, bool right) {
    return right ? text.rightJustified(width, ' ', true) : text.leftJustified(width, ' ', true);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "použití: datoskop-gendbf POČET_VĚT SOUBOR.dbf\n");
        return 2;
    }
    const qint64 count = QByteArray(argv[1]).toLongLong();
    const QString path = QString::fromLocal8Bit(argv[2]);
    try {
        QFile::remove(path);
        DbfTable::create(path, benchFields(), CodePage::Cp1250);
        DbfTable table(path, false);
        // The lengths are taken from the table just created, so the raw writing below follows its
        // real layout.
        const int headerLength = table.layout().headerLength;
        const int recordLength = table.layout().recordLength;
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            throw Error(QStringLiteral("Soubor %1 nelze zapsat.").arg(path));
        file.seek(headerLength);
        QByteArray chunk;
        const QDate start(2000, 1, 1);
        for (qint64 i = 0; i < count; ++i) {
            // A blank first byte marks a record that is not deleted.
            QByteArray record = " ";
            record += field(QByteArray::number(i + 1), 10, true);
            // The name repeats every 10 records and the number every 9973, so a pair comes back
            // only after 99,730 records.
            record += field(cp1250::encode(QString::fromUtf8(names[i % 10])) + " " +
                                QByteArray::number(i % 9973),
                            30, false);
            // The town moves on once per ten records, so every name meets every town; i % 10 would
            // tie each name to one town.
            record += field(cp1250::encode(QString::fromUtf8(towns[(i / 10) % 10])), 30, false);
            record += start.addDays(i % 9000).toString(QStringLiteral("yyyyMMdd")).toLatin1();
            // Record i = 2 gives 15838 / 100 = 158.38; the remainder keeps amounts at or below
            // 99999.99.
            record += field(QByteArray::number((i * 7919 % 10000000) / 100.0, 'f', 2), 14, true);
            record += field(QByteArray::number(i % 1000), 8, true);
            record += (i % 3) ? "T" : "F";
            record += field(cp1250::encode(QStringLiteral("řádek ") + QString::number(i % 97)), 17,
                            false);
            // One record of the wrong length would shift all the records after it.
            if (record.size() != recordLength)
                throw Error(QStringLiteral("Věta má %1 bajtů místo %2.")
                                .arg(record.size())
                                .arg(recordLength));
            chunk += record;
            // Written out past 1 MiB, which at 119 bytes a record is every 8812 records; the rest
            // follows after the loop.
            if (chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        }
        // 0x1A is the end-of-file mark of dBASE tables.
        chunk += '\x1A';
        file.write(chunk);
        QByteArray header(4, '\0');
        // Bytes 4 to 7 of the header hold the record count, low byte first: 1,000,000 is stored as
        // 40 42 0F 00.
        qToLittleEndian<quint32>(static_cast<quint32>(count), header.data());
        file.seek(4);
        file.write(header);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", errorMessage(e).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
