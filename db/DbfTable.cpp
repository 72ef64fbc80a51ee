// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/DbfTable.h"

#include "db/DbfCodePage.h"
#include "db/DbfDecoder.h"
#include "db/DbfEncoder.h"
#include "db/DbfRowPass.h"
#include "db/MappedFile.h"
#include "db/MemoFile.h"
#include "db/RollbackJournal.h"
#include "db/SiblingFile.h"
#include "db/TableChecks.h"
#include "db/TableError.h"
#include "db/VisibleRows.h"
#include "support/SideBySide.h"

#include <QDate>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>

namespace {
/// Collects the deleted records: reads the records in slices through the descriptor (the
/// page cache hands them over without mapping every page into this process) and looks at
/// each deletion flag.
void scanDeleted(const MappedFile& file, qint64 start, qint64 stride, qint64 records,
                 std::vector<quint32>& deleted) {
    constexpr qint64 Slice = 1 << 20;
    const qint64 perSlice = std::max<qint64>(Slice / stride, 1);
    std::vector<char> buffer(static_cast<size_t>(perSlice * stride));
    for (qint64 first = 0; first < records; first += perSlice) {
        const qint64 count = std::min(records - first, perSlice);
        const qint64 read =
            file.readInto(start + first * stride, buffer.data(), count * stride) / stride;
        const char* flag = buffer.data();
        for (qint64 r = 0; r < read; ++r, flag += stride)
            if (*flag == '*')
                deleted.push_back(static_cast<quint32>(first + r));
    }
}

/// Adds the deleted ones among records [first, end) to deleted, through the mapping: the
/// pages of a slice of records are mapped in one call.
void scanMappedRecords(const MappedFile& file, qint64 start, qint64 stride, qint64 first,
                       qint64 end, std::vector<quint32>& deleted) {
    constexpr qint64 Slice = 4 << 20;
    const qint64 perSlice = std::max<qint64>(Slice / stride, 1);
    for (; first < end; first += perSlice) {
        const qint64 count = std::min(end - first, perSlice);
        file.populate(start + first * stride, count * stride);
        const char* flag = file.bytes().data() + start + first * stride;
        for (qint64 r = 0; r < count; ++r, flag += stride)
            if (*flag == '*')
                deleted.push_back(static_cast<quint32>(first + r));
    }
}

/// Collects the deleted records through the mapping, when every record is read next: the
/// pass that follows finds the pages mapped, so the file is read once. Mapping a page in
/// costs more than reading it, so a long table is taken in two halves by two threads.
/// A file cut short under us reads as zeros past its end (MappingGuard): those records
/// count as present until the reader checks the file.
void scanDeletedMapped(const MappedFile& file, qint64 start, qint64 stride, qint64 records,
                       std::vector<quint32>& deleted) {
    constexpr qint64 RecordsPerThread = 1 << 16;
    records = std::min(records, (file.size() - start) / stride);
    if (records < 2 * RecordsPerThread) {
        scanMappedRecords(file, start, stride, 0, records, deleted);
        return;
    }
    const qint64 half = records / 2;
    std::vector<quint32> later;
    runSideBySide([&] { scanMappedRecords(file, start, stride, 0, half, deleted); },
                  [&] { scanMappedRecords(file, start, stride, half, records, later); });
    deleted.insert(deleted.end(), later.begin(), later.end());
}

/// The header of the mapped file; a file cut short while it was read is said to be so.
DbfLayout readLayout(const MappedFile& file) {
    try {
        DbfLayout layout = DbfLayout::read(file.bytes(), file.path());
        file.checkIntact();
        return layout;
    } catch (const Error&) {
        file.checkIntact();
        throw;
    }
}

} // namespace

DbfTable::DbfTable(const QString& path, bool writable)
    : DbfTable(path, writable, RollbackJournal::recover(path)) {}

DbfTable::DbfTable(const QString& path, bool writable, const QString& recoveryNote)
    : m_file(std::make_unique<MappedFile>(path, writable)), m_layout(readLayout(*m_file)),
      m_problems(m_layout.problems) {
    if (!recoveryNote.isEmpty())
        m_problems.append(recoveryNote);
    CodePage page = CodePage::Cp1250;
    if (const auto sidecar = DbfCodePage::fromSidecar(path))
        page = *sidecar;
    else if (const auto marked = DbfCodePage::fromLanguageByte(m_layout.languageByte))
        page = *marked;
    else if (const auto driver = DbfCodePage::fromDriverName(m_layout.driverName))
        page = *driver;
    openMemo();
    m_decoder = std::make_unique<DbfDecoder>(m_layout, m_memo.get(), page,
                                             [this](const QString& p) { report(p); });
    decodeNames();
    m_rows = std::make_unique<VisibleRows>([this](qint64 records, std::vector<quint32>& deleted) {
        (m_scanMapped ? scanDeletedMapped : scanDeleted)(*m_file, m_layout.headerLength,
                                                         m_layout.recordLength, records, deleted);
    });
    m_rows->reset(m_layout.records);
}

DbfTable::~DbfTable() = default;

void DbfTable::openMemo() {
    if (!m_layout.hasMemoFields())
        return;
    const bool fox =
        m_layout.family == DbfFamily::FoxPro || m_layout.family == DbfFamily::VisualFoxPro;
    const QString extension = fox ? QStringLiteral("fpt") : QStringLiteral("dbt");
    const QString path = findSiblingFile(m_file->path(), extension);
    if (path.isEmpty()) {
        report(QStringLiteral("chybí soubor poznámek %1.%2, poznámky se čtou prázdné")
                   .arg(QFileInfo(m_file->path()).completeBaseName(), extension));
        return;
    }
    try {
        m_memo = std::make_unique<MemoFile>(path, fox ? MemoFile::Kind::Fpt : MemoFile::Kind::Dbt,
                                            m_layout.family == DbfFamily::DBase4 ||
                                                m_layout.family == DbfFamily::DBase7,
                                            m_file->isWritable());
    } catch (const Error& e) {
        report(e.message());
    }
}

void DbfTable::decodeNames() {
    m_fields.clear();
    m_visible.clear();
    for (qsizetype i = 0; i < m_layout.fields.size(); ++i) {
        DbfField& field = m_layout.fields[i];
        field.def.name = m_decoder->text(field.rawName);
        if (field.hidden)
            continue;
        m_fields.append(field.def);
        m_visible.append(static_cast<int>(i));
    }
}

void DbfTable::report(const QString& problem) const {
    if (!m_problems.contains(problem))
        m_problems.append(problem);
}

QString DbfTable::fileName() const {
    return m_file->path();
}

QString DbfTable::formatName() const {
    return m_layout.formatName();
}

CodePage DbfTable::codePage() const {
    return m_decoder->codePage();
}

void DbfTable::setCodePage(CodePage page) {
    m_decoder->setCodePage(page);
    decodeNames();
}

const QList<FieldDef>& DbfTable::fields() const {
    return m_fields;
}

QStringList DbfTable::problems() const {
    return m_problems;
}

bool DbfTable::isWritable() const {
    return m_file->isWritable();
}

qint64 DbfTable::recordCount() const {
    return m_rows->rowCount();
}

void DbfTable::willReadAll() const {
    if (m_rows->isScanned())
        return;
    m_scanMapped = true;
    const auto plain = qScopeGuard([this] { m_scanMapped = false; });
    m_rows->rowCount();
}

std::unique_ptr<TableFile::RowPass> DbfTable::passOverRows(PassOptions options) const {
    return std::make_unique<DbfRowPass>(*m_file, m_layout, *m_decoder, m_visible, *m_rows,
                                        std::move(options));
}

const char* DbfTable::record(qint64 row) const {
    TableChecks::row(m_file->path(), row, recordCount());
    const char* bytes = m_file->bytes().data() + m_layout.recordOffset(m_rows->recordOf(row));
    // A deletion flag of zero is rare in a sound record and is what a read past the end of
    // a file cut short gives.
    if (*bytes == '\0') [[unlikely]]
        m_file->checkNotShrunk();
    return bytes;
}

QByteArrayView DbfTable::recordBytes(qint64 row) const {
    return {record(row), m_layout.recordLength};
}

QVariant DbfTable::value(qint64 row, int field) const {
    QVariant v = m_decoder->value(record(row), layoutIndex(field));
    m_file->checkIntact();
    return v;
}

QByteArrayView DbfTable::valueBytes(qint64 row, int field) const {
    const DbfField& f = m_layout.fields[layoutIndex(field)];
    if (f.nullBit >= 0 || f.varLengthBit >= 0)
        return {};
    switch (f.type) {
    case 'M':
    case 'G':
    case 'W':
    case 'P':
        return {}; // the memo file holds the value
    case 'B':
        if (f.def.type != FieldType::Float)
            return {};
        break;
    default:
        break;
    }
    return {record(row) + f.offset, f.length};
}

TypedValue DbfTable::typedValue(qint64 row, int field, std::string& buffer) const {
    const TypedValue v = m_decoder->typedValue(record(row), layoutIndex(field), buffer);
    m_file->checkIntact();
    return v;
}

void DbfTable::prefetch(qint64 row) const {
    if (row < 0 || row >= recordCount())
        return;
    const char* at = m_file->bytes().data() + m_layout.recordOffset(m_rows->recordOf(row));
    for (int line = 0; line < m_layout.recordLength; line += 64)
        __builtin_prefetch(at + line);
}

void DbfTable::checkIntact() const {
    m_file->checkIntact();
}

std::optional<Amount> DbfTable::amount(qint64 row, int field) const {
    const char* bytes = record(row);
    std::optional<Amount> a;
    try {
        a = m_decoder->amount(bytes, layoutIndex(field));
    } catch (const Error& e) { // a number beyond an amount's range
        m_file->checkIntact();
        throw TableError::inValue(fileName(), row, m_fields[field].name, e.message());
    }
    m_file->checkIntact();
    return a;
}

void DbfTable::refresh() {
    const QByteArray count = m_file->readAt(4, 4);
    m_file->remap();
    if (m_memo)
        m_memo->refresh();
    if (count.size() == 4)
        m_layout.declaredRecords = qFromLittleEndian<quint32>(count.constData());
    const qint64 present = (m_file->size() - m_layout.headerLength) / m_layout.recordLength;
    m_layout.records = std::min(m_layout.declaredRecords, std::max<qint64>(present, 0));
    m_rows->reset(m_layout.records);
}
