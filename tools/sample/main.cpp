// Writes the sample tables into a directory: datoskop-sample DIRECTORY
#include "db/DbfTable.h"
#include "db/ParadoxTable.h"
#include "support/Error.h"
#include "tools/sample/SampleData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
void write(const QDir& directory, const SampleData::Table& table) {
    const QString path = directory.filePath(table.fileName);
    const QString base = directory.filePath(QFileInfo(table.fileName).completeBaseName());
    for (const char* ext : {".dbf", ".dbt", ".fpt", ".cpg", ".db", ".px", ".mb"})
        QFile::remove(base + QLatin1String(ext));
    if (table.fileName.endsWith(QLatin1String(".db")))
        ParadoxTable::create(path, table.fields, CodePage::Cp1250);
    else
        DbfTable::create(path, table.fields, CodePage::Cp1250);
    const std::unique_ptr<TableFile> file = openTableFile(path, true);
    for (const QList<QVariant>& row : table.rows)
        file->appendRecord(row);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: datoskop-sample DIRECTORY\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    try {
        if (!directory.mkpath(QStringLiteral(".")))
            throw Error(QStringLiteral("Nelze vytvořit adresář %1").arg(directory.path()));
        for (const SampleData::Table& table : SampleData::tables())
            write(directory, table);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datoskop-sample: %s\n", qUtf8Printable(errorMessage(e)));
        return 1;
    }
    return 0;
}
