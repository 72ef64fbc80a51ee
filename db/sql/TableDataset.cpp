// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/TableDataset.h"

#include "db/sql/TableDirectory.h"
#include "support/Error.h"

#include <QDir>
#include <QFileInfo>

// Serves the rows of a table file through the Dataset interface. The constructor translates the
// file's fields with fieldOf(), and the reading methods rely on those translated types, which can
// differ from the file's own. Reads and writes go straight to the shared file without a row cache
// here. The lock taken by lockForEdit() is held until unlockAfterEdit().
TableDataset::TableDataset(std::shared_ptr<TableFile> file, QObject* parent)
    : Dataset(parent), m_file(std::move(file)) {
    QList<DatasetField> fields;
    for (const FieldDef& def : m_file->fields())
        fields.append(fieldOf(def));
    setFields(std::move(fields));
    first();
}

std::unique_ptr<TableDataset> TableDataset::open(const QString& directory,
                                                 const QString& fileName) {
    // The name matches case-blind, as on the system the tables come from.
    const auto entry = TableDirectory(directory).byFileName(fileName);
    // The name from the listing has the spelling on disk, which a case-sensitive file system
    // needs. A name not listed is tried as given, so that openTableFile() decides about it.
    const QString path = QDir(directory).filePath(entry ? entry->fileName : fileName);
    std::unique_ptr<TableFile> file;
    if (QFileInfo(path).isWritable()) {
        try {
            file = openTableFile(path, true);
        } catch (const Error&) {
            file.reset(); // locked or read-only medium: browse it instead
        }
    }
    // Reached without write permission or after a failed open for writing. An Error from this
    // second attempt goes to the caller.
    if (!file)
        file = openTableFile(path, false);
    return std::make_unique<TableDataset>(std::shared_ptr<TableFile>(std::move(file)));
}

DatasetField TableDataset::fieldOf(const FieldDef& def) {
    DatasetField field{def.name, def.type, def.displayWidth, def.size, def.decimals};
    // The file may report an N field as Float although it has no decimals; it becomes an Integer
    // here, and value() and typedValue() adjust what they read to match.
    if (def.nativeType == 'N' && (def.type == FieldType::Float || def.type == FieldType::Integer))
        field.type = def.decimals > 0 ? FieldType::Float : FieldType::Integer;
    // Without a width of its own the field gets its size, but at least 1.
    if (field.displayWidth <= 0)
        field.displayWidth = std::max(def.size, 1);
    return field;
}

QVariant TableDataset::value(qint64 row, int field) {
    QVariant v = m_file->value(row, field);
    // Happens for fields that fieldOf() turned into integers. The cast cuts towards zero, and
    // nulls pass unchanged because they are not doubles.
    if (fields().at(field).type == FieldType::Integer && v.typeId() == QMetaType::Double)
        return QVariant::fromValue(static_cast<qint64>(v.toDouble()));
    return v;
}

std::optional<Amount> TableDataset::amount(qint64 row, int field) {
    if (isNumeric(fields().at(field).type))
        return m_file->amount(row, field);
    return Dataset::amount(row, field);
}

TypedValue TableDataset::typedValue(qint64 row, int field) {
    const FieldType type = fields().at(field).type;
    // An empty TypedValue has kind Other, which sends the caller to the slower reads.
    if (isNumeric(type) && !isWholeNumber(type))
        return {};
    const TypedValue typed = m_file->typedValue(row, field, m_text);
    // A whole-number field read as a real: value() cuts it to an integer.
    if (isWholeNumber(type) && typed.kind == TypedValue::Kind::Real)
        return {};
    return typed;
}

void TableDataset::refresh() {
    // The file is refreshed before the notice, so that whoever reacts to it reads the new rows.
    m_file->refresh();
    notifyRecordsChanged();
}

void TableDataset::writeRecord(qint64 row, const QList<QVariant>& values) {
    m_file->updateRecord(row, values);
}

qint64 TableDataset::appendRecord(const QList<QVariant>& values) {
    return m_file->appendRecord(values);
}

void TableDataset::removeRecord(qint64 row) {
    m_file->deleteRecord(row);
}

void TableDataset::lockForEdit(qint64 row) {
    // The new lock is obtained before the old one is let go; if that throws, m_editLock keeps what
    // it held.
    m_editLock = m_file->lockRecord(row);
}

void TableDataset::unlockAfterEdit() {
    m_editLock.reset();
}

QString TableDataset::readOnlyMessage() const {
    return QStringLiteral("Tabulku %1 nelze měnit, je otevřena jen pro čtení.")
        .arg(QFileInfo(m_file->fileName()).fileName());
}
