// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/ParadoxTable.h"

#include "db/MappedFile.h"
#include "db/ParadoxBlobFile.h"
#include "db/ParadoxDocument.h"
#include "db/ParadoxValues.h"
#include "db/RollbackJournal.h"
#include "db/SiblingFile.h"
#include "db/TableChecks.h"
#include "db/TableError.h"
#include "db/ValueConversion.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

ParadoxTable::ParadoxTable(const QString& path, bool writable)
    : m_path(path), m_writable(writable) {
    open();
}

ParadoxTable::~ParadoxTable() = default;

void ParadoxTable::open() {
    m_doc.reset();
    const QString recoveryNote = RollbackJournal::recover(m_path);
    {
        const MappedFile file(m_path, false);
        try {
            m_header = ParadoxHeader::check(file.bytes(), m_path);
        } catch (const Error&) {
            file.checkIntact(); // zeros read past a cut say nothing of the file
            throw;
        }
        file.checkIntact();
    }
    m_doc = std::make_unique<ParadoxDocument>(m_path, m_writable);
    pxdoc_t* doc = m_doc->get();
    m_page =
        codePageFromName(QString::number(doc->px_head->px_doscodepage)).value_or(CodePage::Cp1250);
    // A writer that stopped half way (killed, or another program still writing) may have
    // counted a record in the header that its block does not hold yet, or the other way
    // round: only the records both count are there.
    m_records = std::clamp<qint64>(PX_get_num_records(doc), 0, m_header.chainRecords);
    m_fields.clear();
    bool blobs = false;
    for (int i = 0; i < PX_get_num_fields(doc); ++i) {
        const pxfield_t* field = PX_get_field(doc, i);
        m_fields.append(ParadoxValues::describe(*field, decodeText(m_page, field->px_fname)));
        blobs = blobs || m_fields.back().type == FieldType::Memo ||
                m_fields.back().type == FieldType::Blob;
    }
    m_problems = m_doc->notices();
    if (!recoveryNote.isEmpty())
        m_problems << recoveryNote;
    m_offsets.clear();
    int offset = 0;
    for (int i = 0; i < PX_get_num_fields(doc); ++i) {
        m_offsets.append(offset);
        const pxfield_t* field = PX_get_field(doc, i);
        offset += field->px_ftype == pxfBCD ? 17 : field->px_flen; // BCD: always 17 bytes
    }
    openBlobs(blobs);
    m_cachedRow = -1;
}

void ParadoxTable::openBlobs(bool hasBlobs) {
    // pxlib overruns its stack on .mb files met in the wild: it is never given one, the
    // values are read by ParadoxBlobFile from the pointers in the record.
    m_blobs.reset();
    if (!hasBlobs)
        return;
    const QString blobPath = findSiblingFile(m_path, QStringLiteral("mb"));
    if (blobPath.isEmpty()) {
        m_problems << QStringLiteral("chybí soubor poznámek %1.mb, poznámky se čtou jen zčásti")
                          .arg(QFileInfo(m_path).completeBaseName());
        return;
    }
    try {
        m_blobs = std::make_unique<ParadoxBlobFile>(blobPath);
    } catch (const Error& e) {
        m_problems << e.message();
    }
}

void ParadoxTable::readRow(qint64 row) const {
    // The record's bytes are decoded here rather than by pxlib, which misses some NULLs (a
    // NULL long reads as -2147483648) and leaks what it allocates for a damaged value.
    // Memo and blob values come from the .mb file.
    std::vector<char> record(static_cast<size_t>(m_header.recordSize));
    if (!PX_get_record(m_doc->get(), static_cast<int>(row), record.data())) {
        m_doc->checkReported(QStringLiteral("větu %1 nelze přečíst").arg(row + 1));
        throw TableError::damaged(m_path, QStringLiteral("větu %1 nelze přečíst").arg(row + 1));
    }
    m_cached.clear();
    for (int i = 0; i < m_fields.size(); ++i) {
        const int end = i + 1 < m_offsets.size() ? m_offsets[i + 1] : m_header.recordSize;
        const QByteArrayView field(record.data() + m_offsets[i], end - m_offsets[i]);
        try {
            m_cached.append(ParadoxValues::fromRecord(field, m_fields[i], m_page));
        } catch (const Error& e) { // a number beyond an amount's range
            throw TableError::inValue(m_path, row, m_fields[i].name, e.message());
        }
        const FieldType type = m_fields[i].type;
        if ((type != FieldType::Memo && type != FieldType::Blob) ||
            m_fields[i].nativeType == pxfBytes || !m_blobs || m_cached[i].isNull())
            continue; // without the .mb file: the leader
        std::optional<QByteArray> stored;
        try {
            stored = m_blobs->read(field);
        } catch (const Error& e) {     // a broken pointer spoils that value, not the row
            m_blobs->checkNotShrunk(); // a file cut short under us spoils the reading
            if (!m_problems.contains(e.message()))
                m_problems << e.message();
        }
        if (!stored)
            m_cached[i] = QVariant();
        else if (type == FieldType::Memo)
            m_cached[i] = decodeText(m_page, *stored);
        else
            m_cached[i] = *stored;
    }
}

QString ParadoxTable::fileName() const {
    return m_path;
}
QString ParadoxTable::formatName() const {
    return m_header.formatName();
}
CodePage ParadoxTable::codePage() const {
    return m_page;
}
const QList<FieldDef>& ParadoxTable::fields() const {
    return m_fields;
}
qint64 ParadoxTable::recordCount() const {
    return m_records;
}
bool ParadoxTable::isWritable() const {
    return m_writable;
}

void ParadoxTable::setCodePage(CodePage page) {
    m_page = page;
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields[i].name = decodeText(page, PX_get_field(m_doc->get(), i)->px_fname);
    m_cachedRow = -1;
}

const QList<QVariant>& ParadoxTable::row(qint64 row) const {
    if (row == m_cachedRow)
        return m_cached;
    TableChecks::row(m_path, row, m_records);
    m_cachedRow = -1;
    readRow(row);
    m_cachedRow = row;
    return m_cached;
}

QVariant ParadoxTable::value(qint64 r, int field) const {
    return row(r).at(field);
}

std::optional<Amount> ParadoxTable::amount(qint64 r, int field) const {
    const QVariant v = value(r, field);
    if (ValueConversion::isNull(v))
        return std::nullopt;
    const FieldType type = m_fields[field].type;
    if (type == FieldType::String || type == FieldType::Memo || type == FieldType::Blob ||
        type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime ||
        type == FieldType::Boolean)
        return std::nullopt;
    try {
        return ValueConversion::toAmount(v);
    } catch (const Error& e) { // a number beyond an amount's range
        throw TableError::inValue(m_path, r, m_fields[field].name, e.message());
    }
}

void ParadoxTable::write(const QList<QVariant>& values, qint64 row) {
    TableChecks::writable(m_path, m_writable, values.size(), m_fields.size());
    std::vector<pxval_t*> record(static_cast<size_t>(m_fields.size()), nullptr);
    const auto releaseAll = [&] {
        for (int i = 0; i < m_fields.size(); ++i)
            ParadoxValues::release(*m_doc, record[i], m_fields[i].nativeType);
    };
    try {
        for (int i = 0; i < m_fields.size(); ++i)
            record[i] = ParadoxValues::fromVariant(*m_doc, values[i], m_fields[i], m_page);
        if (row < 0)
            m_doc->check(PX_insert_record(m_doc->get(), record.data()),
                         QStringLiteral("větu nelze přidat"));
        else
            m_doc->check(PX_update_record(m_doc->get(), record.data(), static_cast<int>(row)),
                         QStringLiteral("větu nelze zapsat"));
        m_doc->flush();
    } catch (...) {
        releaseAll();
        throw;
    }
    releaseAll();
    m_cachedRow = -1;
}

void ParadoxTable::updateRecord(qint64 r, const QList<QVariant>& values) {
    row(r); // checks the row
    write(values, r);
}

qint64 ParadoxTable::appendRecord(const QList<QVariant>& values) {
    write(values, -1);
    m_records = PX_get_num_records(m_doc->get());
    return m_records - 1;
}

void ParadoxTable::deleteRecord(qint64 r) {
    TableChecks::writable(m_path, m_writable);
    row(r);
    m_doc->check(PX_delete_record(m_doc->get(), static_cast<int>(r)),
                 QStringLiteral("větu nelze smazat"));
    m_doc->flush();
    m_records = PX_get_num_records(m_doc->get());
    m_cachedRow = -1;
}

void ParadoxTable::refresh() {
    const CodePage page = m_page;
    open();
    setCodePage(page);
}

void ParadoxTable::create(const QString& path, const QList<FieldDef>& fields, CodePage codePage) {
    TableChecks::newTable(path, fields.size());
    const QString number = codePageName(codePage).remove(QStringLiteral("cp"));
    bool isNumber = false;
    const int page = number.toInt(&isNumber);
    auto* pxFields =
        static_cast<pxfield_t*>(std::calloc(static_cast<size_t>(fields.size()), sizeof(pxfield_t)));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const auto [type, size] = ParadoxValues::nativeType(fields[i]);
        const QByteArray name = encodeText(codePage, fields[i].name);
        pxFields[i].px_fname =
            static_cast<char*>(std::malloc(static_cast<size_t>(name.size()) + 1));
        std::memcpy(pxFields[i].px_fname, name.constData(), static_cast<size_t>(name.size()) + 1);
        pxFields[i].px_ftype = type;
        pxFields[i].px_flen = type == pxfBCD ? 17 : size;
        pxFields[i].px_fdc = type == pxfBCD ? size : 0;
    }
    ParadoxDocument doc(path, pxFields, static_cast<int>(fields.size()), isNumber ? page : 1250);
}
