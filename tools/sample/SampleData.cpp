// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sample/SampleData.h"

#include "db/DbfTable.h"
#include "db/ParadoxTable.h"
#include "support/Amount.h"
#include "support/Error.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Builds three fixed tables in memory and writes them to disk as DBF or Paradox files. Each
// builder pairs a field list with rows whose values stand in the same order, and the writer
// appends those rows unchanged, so a field and its values must be moved together. Invoices refer
// to customers by a code that both builders compute separately. Nothing depends on the clock or on
// random numbers, so repeated runs give the same rows.
FieldDef field(const char* name, FieldType type, int size, int decimals = 0) {
    FieldDef def;
    def.name = QLatin1String(name);
    def.type = type;
    def.size = size;
    def.decimals = decimals;
    def.displayWidth = size;
    return def;
}

// Text is held as UTF-8 bytes and must be decoded with QString::fromUtf8. An empty note becomes an
// empty string in the memo field.
struct Customer {
    const char* name;
    const char* street;
    const char* town;
    const char* ico;
    const char* note;
};

// UTF-8 in the source; the tables store it as CP1250.
const Customer Customers[] = {
    {"Řeznictví Kořínek s.r.o.", "Husova 12", "České Budějovice", "25361234",
     "Odběr každé úterý.\nPlatí převodem."},
    {"Pekárna U Žáčků", "Náměstí Míru 3", "Třeboň", "47115823", ""},
    {"Zelenina Šťastný", "Žižkova 188", "Písek", "60827451", "Sleva 5 % při platbě hotově."},
    {"Truhlářství Dvořák a syn", "Lidická 45", "Tábor", "13579246", ""},
    {"Kavárna Čtyřlístek", "Palackého 7", "Jindřichův Hradec", "88412093", "Nová adresa od ledna."},
    {"Železářství Ševčík", "Třída 1. máje 1024", "Strakonice", "73320418", ""},
    {"Květinářství Růžička", "Újezd 15", "Český Krumlov", "29654107", "Dodávky jen dopoledne."},
    {"Účetní kancelář Hájková", "Nádražní 2230", "Prachatice", "51098762", ""},
    {"Autoservis Příhoda", "Budějovická 611", "Jihlava", "64781290", "Pozor: nová DIČ."},
    {"Mlékárna Ďáblice", "Ďáblická 40", "Praha 8", "00452187", ""},
    {"Řemesla Úlehla", "Šumavská 19", "Vimperk", "90312645", ""},
    {"Hospoda Na Kopečku", "Kopeček 1", "Volary", "38820561", "Objednávky telefonem."},
};

SampleData::Table customers() {
    SampleData::Table table{
        QStringLiteral("zakaznici.dbf"),
        {field("KOD", FieldType::Integer, 5), field("NAZEV", FieldType::String, 30),
         field("ULICE", FieldType::String, 25), field("MESTO", FieldType::String, 20),
         field("ICO", FieldType::String, 8), field("ZALOZEN", FieldType::Date, 8),
         field("POZNAMKA", FieldType::Memo, 10)},
        {}};
    // Codes run 100, 110 and so on to 210. The invoice builder repeats this start and step, so
    // change both together.
    int code = 100;
    for (const Customer& c : Customers) {
        // Spreads the dates over 9000 days from 1991. Code 100 gives 9700 % 9000 = 700 days, which
        // is 1 December 1992.
        const QDate founded = QDate(1991, 1, 1).addDays(code * 97 % 9000);
        table.rows.append({qint64(code), QString::fromUtf8(c.name), QString::fromUtf8(c.street),
                           QString::fromUtf8(c.town), QString::fromUtf8(c.ico), founded,
                           QString::fromUtf8(c.note)});
        code += 10;
    }
    return table;
}

SampleData::Table invoices() {
    SampleData::Table table{
        QStringLiteral("faktury.dbf"),
        {field("CISLO", FieldType::String, 10), field("ZAKAZNIK", FieldType::Integer, 5),
         field("VYSTAVENA", FieldType::Date, 8), field("SPLATNOST", FieldType::Date, 8),
         field("ZAKLAD", FieldType::Float, 12, 2), field("DPH", FieldType::Float, 12, 2),
         field("CELKEM", FieldType::Float, 12, 2), field("ZAPLACENO", FieldType::Boolean, 1)},
        {}};
    // Taken from the array so that invoice codes keep within the existing customers when entries
    // are added or removed.
    const int customers = static_cast<int>(std::size(Customers));
    for (int i = 0; i < 240; ++i) {
        // Integer division makes the steps alternate between one and two days: offsets 0, 1, 3, 4.
        // The last invoice, at offset 358, falls on 26 December 2025.
        const QDate issued = QDate(2025, 1, 2).addDays(i * 3 / 2);
        // Amounts in hundredths, so the table holds exact two-decimal values.
        const qint64 base = 150000 + (i * 7919) % 2350000;
        // 21 % tax, where adding 50 before the division rounds to the nearest hundredth. For i = 1
        // the base 157919 gives 3316349 / 100 = 33163, so 1579.19 carries 331.63 tax.
        const qint64 vat = (base * 21 + 50) / 100;
        // Amount counts in steps a hundred times finer than hundredths, hence the factor: 157919
        // becomes 15791900.
        const auto money = [](qint64 hundredths) {
            return QVariant::fromValue(Amount::fromCount(hundredths * 100));
        };
        // Numbers are zero-padded, from FV250001 to FV250240. Stepping by 7 through twelve
        // customers reaches each of them once in twelve invoices, as 7 and 12 share no factor.
        // Every fifth invoice, starting with the first, is unpaid.
        table.rows.append({QStringLiteral("FV25%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                           qint64(100 + (i * 7 % customers) * 10), issued, issued.addDays(14),
                           money(base), money(vat), money(base + vat), i % 5 != 0});
    }
    return table;
}

SampleData::Table priceList() {
    struct Item {
        const char* name;
        const char* unit;
        qint64 priceHundredths;
    };
    // Prices are whole hundredths, so 4590 means 45.90, and are scaled to Amount's finer count
    // when the rows are built.
    const Item items[] = {
        {"Chléb kmínový 1 kg", "ks", 4590},
        {"Rohlík tukový", "ks", 390},
        {"Máslo 250 g", "ks", 5990},
        {"Sýr eidam 30 %", "kg", 18900},
        {"Šunka dušená", "kg", 24900},
        {"Jablka Šampion", "kg", 3490},
        {"Brambory žluté", "kg", 1890},
        {"Cibule kuchyňská", "kg", 2290},
        {"Mléko polotučné 1 l", "ks", 2190},
        {"Vejce M (10 ks)", "bal", 5490},
        {"Káva zrnková 500 g", "bal", 21900},
        {"Čaj ovocný", "bal", 4490},
        {"Cukr krystal 1 kg", "kg", 2490},
        {"Mouka hladká 1 kg", "kg", 1990},
        {"Šroub vrut 4×40 (100 ks)", "bal", 8900},
        {"Hřebík 60 mm", "kg", 7400},
        {"Žárovka LED 9 W", "ks", 8990},
        {"Prodlužovací kabel 5 m", "ks", 24900},
    };
    SampleData::Table table{
        QStringLiteral("cenik.db"),
        {field("KOD", FieldType::Integer, 4), field("NAZEV", FieldType::String, 30),
         field("JEDNOTKA", FieldType::String, 4), field("CENA", FieldType::Currency, 8, 2),
         field("PLATNOST", FieldType::Date, 4)},
        {}};
    // Codes follow the array order, so inserting an item in the middle renumbers those after it.
    qint64 code = 1;
    for (const Item& item : items) {
        table.rows.append({code++, QString::fromUtf8(item.name), QString::fromUtf8(item.unit),
                           QVariant::fromValue(Amount::fromCount(item.priceHundredths * 100)),
                           QDate(2025, 3, 1)});
    }
    return table;
}
void write(const QDir& directory, const SampleData::Table& table) {
    const QString path = directory.filePath(table.fileName);
    const QString base = directory.filePath(QFileInfo(table.fileName).completeBaseName());
    // Clears companion files of both formats under the same base name, so no old memo or index is
    // left beside the new table. Removing an absent file merely returns false.
    for (const char* ext : {".dbf", ".dbt", ".fpt", ".cpg", ".db", ".px", ".mb"})
        QFile::remove(base + QLatin1String(ext));
    // The extension alone selects the format, and the table is created empty before being reopened
    // to take its rows.
    if (table.fileName.endsWith(QLatin1String(".db")))
        ParadoxTable::create(path, table.fields, CodePage::Cp1250);
    else
        DbfTable::create(path, table.fields, CodePage::Cp1250);
    const std::unique_ptr<TableFile> file = openTableFile(path, true);
    for (const QList<QVariant>& row : table.rows)
        file->appendRecord(row);
}
} // namespace

namespace SampleData {
QList<Table> tables() {
    return {customers(), invoices(), priceList()};
}

void writeAll(const QString& path) {
    const QDir directory(path);
    // mkpath(".") creates the directory itself with any missing parents, and also succeeds when it
    // already exists.
    if (!directory.mkpath(QStringLiteral(".")))
        throw Error(QStringLiteral("Nelze vytvořit adresář %1").arg(directory.path()));
    for (const Table& table : tables())
        write(directory, table);
}
} // namespace SampleData
