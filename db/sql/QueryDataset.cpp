// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/sql/QueryDataset.h"

#include "db/sql/ResultStatements.h"
#include "db/sql/SqlValue.h"
#include "db/sql/TableDataset.h"
#include "support/Error.h"

#include <QScopedValueRollback>

#include <sqlite3.h>

namespace {

int expressionWidth(FieldType type, const QString& name, const QString& firstText) {
    switch (type) {
    case FieldType::Integer:
        return std::max<int>(11, static_cast<int>(name.size()));
    case FieldType::Float:
        return std::max<int>(16, static_cast<int>(name.size()));
    default:
        return std::clamp<int>(static_cast<int>(std::max(name.size(), firstText.size())), 10, 80);
    }
}

} // namespace

QueryDataset::QueryDataset(std::shared_ptr<SqlEngine> engine, const QString& sql,
                           const QueryParams& params, QObject* parent)
    : Dataset(parent), m_engine(std::move(engine)), m_sql(sql), m_params(params) {
    m_statement = m_engine->prepare(sql);
    if (!m_statement->returnsRows())
        throw Error(QStringLiteral("Příkaz nevrací žádné řádky, nelze jej otevřít jako dotaz."));
    m_statement->bind(params);
    describeFields();
    const Page& firstPage = page(0);
    const size_t pageBytes = firstPage.slots.size() * sizeof(Slot) + firstPage.bytes.size() + 1;
    m_maxPages = std::clamp(CacheBytes / pageBytes, DefaultCachePages, MostCachePages);
    m_firstPageRead = true;
    announce();
    first();
}

QueryDataset::~QueryDataset() = default;

void QueryDataset::describeFields() {
    QList<DatasetField> fields;
    for (int c = 0; c < m_statement->columnCount(); ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_statement->handle(), c));
        const FieldDef* origin = m_engine->originField(*m_statement, c);
        DatasetField field = origin ? TableDataset::fieldOf(*origin) : DatasetField{};
        field.name = name;
        fields.append(field);
        m_fromTable.push_back(origin != nullptr);
    }
    setFields(std::move(fields));
}

// Expression columns take the type of their first value (text when there are no rows).
void QueryDataset::decideExpressionTypes() {
    QList<DatasetField> described = fields();
    for (int c = 0; c < described.size(); ++c) {
        if (m_fromTable[static_cast<size_t>(c)])
            continue;
        DatasetField& field = described[c];
        const bool row = m_position >= 0 && !m_atEnd;
        field.type = row ? SqlValue::typeOfColumn(m_statement->handle(), c) : FieldType::String;
        const QString first = row ? QString::fromUtf8(reinterpret_cast<const char*>(
                                        sqlite3_column_text(m_statement->handle(), c)))
                                  : QString();
        field.displayWidth = expressionWidth(field.type, field.name, first);
    }
    setFields(std::move(described));
    m_typesDecided = true;
}

bool QueryDataset::advance() {
    if (m_atEnd)
        return false;
    if (m_statement->step()) {
        ++m_position;
        m_known = std::max(m_known, m_position + 1);
        return true;
    }
    m_atEnd = true;
    // An OFFSET past the last row tells nothing of where the rows end.
    if (m_offset == 0 || m_position >= m_offset) {
        m_count = m_position + 1;
        m_known = *m_count;
    }
    return false;
}

// Steps to the page and keeps it. On a long way forward the pages just before it are kept
// as well (half the cache), so that scrolling back from a far row finds them; a far way
// is skipped with an OFFSET instead of stepping through every row, and so are the pages
// just before it that are kept already (a reader of every row in order reads each once).
template <typename Work> void QueryDataset::watchedRead(Work&& work) {
    if (m_reading)
        throw Error(QStringLiteral("Výsledek dotazu se právě čte, zkuste to za chvíli."));
    const QScopedValueRollback reading(m_reading, true);
    // The first run reads the tables as they are; later ones the same.
    const SqlEngine::SameTables sameTables(*m_engine);
    const SqlEngine::Rerun watched(*m_engine, m_sql);
    try {
        work();
    } catch (...) {
        m_statement->reset();
        m_position = m_offset - 1;
        m_atEnd = false;
        throw;
    }
}

void QueryDataset::readPage(qint64 index) {
    if (!m_firstPageRead)
        return fillPage(index);
    watchedRead([&] {
        const qint64 start = index * PageSize;
        qint64 keepFrom = std::max<qint64>(0, index - static_cast<qint64>(m_maxPages / 2));
        while (keepFrom < index && m_pages.count(keepFrom))
            ++keepFrom;
        if (m_position >= start) {
            if (keepFrom == 0 || !jumpTo(keepFrom * PageSize))
                rewind();
        } else if (keepFrom * PageSize > m_position + PageSize) {
            jumpTo(keepFrom * PageSize);
        }
        while (m_position < start - 1 && !m_atEnd) {
            const qint64 next = (m_position + 1) / PageSize;
            if (next >= keepFrom && (m_position + 1) % PageSize == 0 && !m_pages.count(next)) {
                fillPage(next);
                continue;
            }
            advance();
        }
        fillPage(index);
    });
}

void QueryDataset::rewind() {
    if (m_offset == 0) {
        m_statement->reset();
    } else {
        auto statement = m_engine->prepare(m_sql);
        statement->bind(m_params);
        m_statement = std::move(statement);
    }
    m_offset = 0;
    m_position = -1;
    m_atEnd = false;
}

bool QueryDataset::jumpTo(qint64 row) {
    const auto sql = ResultStatements::fromRow(m_sql, row);
    if (!sql)
        return false;
    try {
        auto statement = m_engine->prepare(*sql);
        statement->bind(m_params);
        m_statement = std::move(statement);
    } catch (const Error&) {
        return false; // not every statement takes a LIMIT (PRAGMA ...)
    }
    m_offset = row;
    m_position = row - 1;
    m_atEnd = false;
    return true;
}

// Reads the rows of a page from the statement, which stands just before it.
void QueryDataset::fillPage(qint64 index) {
    Page rows;
    const int columns = fieldCount();
    // A page is the size of the one before it, as a rule: room once, no growing.
    rows.slots.reserve(static_cast<size_t>(PageSize * columns));
    rows.bytes.reserve(m_lastPageBytes);
    while (m_position < (index + 1) * PageSize - 1 && advance()) {
        if (!m_typesDecided)
            decideExpressionTypes();
        for (int c = 0; c < columns; ++c) {
            const SqlValue::ResultValue value = SqlValue::resultValue(m_statement->handle(), c);
            Slot& slot = rows.slots.emplace_back();
            slot.kind = value.kind;
            switch (value.kind) {
            case SqlValue::Stored::Kind::Integer:
                slot.integer = value.integer;
                break;
            case SqlValue::Stored::Kind::Real:
                slot.real = value.real;
                break;
            case SqlValue::Stored::Kind::Text:
            case SqlValue::Stored::Kind::Blob:
                if (rows.bytes.size() + value.bytes.size() > 0xFFFFFFFFu)
                    throw Error(QStringLiteral("Řádky výsledku dotazu jsou příliš dlouhé."));
                slot.bytes = {static_cast<std::uint32_t>(rows.bytes.size()),
                              static_cast<std::uint32_t>(value.bytes.size())};
                rows.bytes.append(value.bytes);
                break;
            case SqlValue::Stored::Kind::Null:
                slot.integer = 0;
                break;
            }
        }
    }
    if (!m_typesDecided)
        decideExpressionTypes();
    m_lastPageBytes = rows.bytes.size();
    m_lastPage = nullptr;
    m_pages[index] = std::move(rows);
    m_recent.remove(index);
    m_recent.push_front(index);
    while (m_recent.size() > m_maxPages) {
        m_pages.erase(m_recent.back());
        m_recent.pop_back();
    }
}

const QueryDataset::Page& QueryDataset::page(qint64 index) {
    // Reads stay on one page for long runs: only a page change looks it up and reorders
    // the list.
    if (index == m_lastIndex && m_lastPage)
        return *m_lastPage;
    auto it = m_pages.find(index);
    if (it == m_pages.end()) {
        readPage(index);
        it = m_pages.find(index);
    } else if (m_recent.front() != index) {
        m_recent.remove(index);
        m_recent.push_front(index);
    }
    m_lastIndex = index;
    m_lastPage = &it->second;
    return it->second;
}

SqlValue::ResultValue QueryDataset::result(qint64 row, int field) {
    const Page& rows = page(row / PageSize);
    const size_t at = static_cast<size_t>((row % PageSize) * fieldCount() + field);
    if (row < 0 || field < 0 || field >= fieldCount() || at >= rows.slots.size())
        throw Error(QStringLiteral("Řádek %1 ve výsledku dotazu není.").arg(row + 1));
    const Slot& slot = rows.slots[at];
    SqlValue::ResultValue value;
    value.kind = slot.kind;
    if (slot.kind == SqlValue::Stored::Kind::Integer)
        value.integer = slot.integer;
    else if (slot.kind == SqlValue::Stored::Kind::Real)
        value.real = slot.real;
    else if (slot.kind != SqlValue::Stored::Kind::Null)
        value.bytes = std::string_view(rows.bytes).substr(slot.bytes.offset, slot.bytes.length);
    return value;
}

QVariant QueryDataset::value(qint64 row, int field) {
    return SqlValue::fromResult(result(row, field), fields()[field].type);
}

TypedValue QueryDataset::typedValue(qint64 row, int field) {
    const SqlValue::ResultValue value = result(row, field);
    switch (value.kind) {
    case SqlValue::Stored::Kind::Null:
        return TypedValue::null();
    case SqlValue::Stored::Kind::Integer:
        return TypedValue::ofInteger(value.integer);
    case SqlValue::Stored::Kind::Real:
        return TypedValue::ofReal(value.real);
    case SqlValue::Stored::Kind::Text:
        return TypedValue::ofText(value.bytes);
    case SqlValue::Stored::Kind::Blob:
        break;
    }
    return TypedValue{};
}

void QueryDataset::announce() {
    if (m_known > m_announced) {
        const qint64 first = m_announced;
        m_announced = m_known;
        Q_EMIT rowsLoaded(first, m_known);
    }
}

qint64 QueryDataset::loadMore(qint64 count) {
    const qint64 target = m_known + std::max<qint64>(count, 1);
    while (m_known < target && !m_count)
        page(m_known / PageSize);
    announce();
    return m_known;
}

// Steps the running statement on to its end, so that the count costs no second run. The
// rows met on the way are kept while the cache has room (a short result is then read once
// and for all); the rest are only stepped over. Only a statement standing at an OFFSET past
// the last row (a far jump found no rows) has to count from the start again.
qint64 QueryDataset::countRows() {
    watchedRead([&] {
        while (!m_atEnd) {
            const qint64 next = m_position + 1;
            if (next % PageSize == 0 && !m_pages.count(next / PageSize) &&
                m_pages.size() < m_maxPages) {
                fillPage(next / PageSize);
                continue;
            }
            advance();
        }
        if (!m_count) {
            rewind();
            while (advance()) {
            }
        }
    });
    return *m_count;
}

qint64 QueryDataset::recordCount() {
    if (!m_count)
        m_known = countRows();
    announce();
    return *m_count;
}
