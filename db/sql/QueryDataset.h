// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/Dataset.h"
#include "db/sql/QueryParam.h"
#include "db/sql/SqlEngine.h"
#include "db/sql/SqlValue.h"

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The result of a statement that returns rows, read-only. Rows are read from the running
/// statement a page at a time as they are asked for, and a bounded number of pages is
/// kept; a row of a page given up is read again by running the statement anew. The number
/// of records is counted when first asked for by stepping the running statement on to its
/// end (no second run). The pages kept hold about CacheBytes (at least DefaultCachePages
/// pages), so a result of moderate size is read once. Every read after the first page is
/// watched as the first run was
/// (SqlEngine::Rerun): shown with progress and stopped at will; a stop leaves the rows read
/// before, and a later read starts again from there.
class QueryDataset : public Dataset {
    Q_OBJECT
public:
    /// Prepares and starts the statement and reads its first page; raises Error on
    /// failure, also for a statement that returns no rows.
    QueryDataset(std::shared_ptr<SqlEngine> engine, const QString& sql,
                 const QueryParams& params = {}, QObject* parent = nullptr);
    ~QueryDataset() override;

    using Dataset::amount;
    using Dataset::value;
    qint64 recordCount() override;
    qint64 loadedCount() const override { return m_known; }
    bool canLoadMore() const override { return !m_count.has_value(); }
    qint64 loadMore(qint64 count) override;
    QVariant value(qint64 row, int field) override;
    /// Text views point into the row's page: valid until the next row is asked for.
    TypedValue typedValue(qint64 row, int field) override;
    bool isAtHand(qint64 row) const override { return m_pages.count(row / PageSize) > 0; }
    bool isReading() const override { return m_reading; }
    bool isReadOnly() const override { return true; }
    /// The engine the statement runs on.
    SqlEngine& engine() const { return *m_engine; }

    static constexpr qint64 PageSize = 256;
    /// The fewest and the most pages kept by default, and the memory they may take between.
    static constexpr size_t DefaultCachePages = 256;
    static constexpr size_t MostCachePages = 2048;
    static constexpr size_t CacheBytes = size_t(32) << 20;
    /// How many pages are kept; older ones are read again when needed.
    void setCachePages(size_t pages) { m_maxPages = std::max<size_t>(pages, 1); }

private:
    /// A value as the statement gave it; text and blobs as a span of the page's bytes.
    struct ByteSpan {
        std::uint32_t offset;
        std::uint32_t length;
    };
    struct Slot {
        SqlValue::Stored::Kind kind;
        union {
            qint64 integer;
            double real;
            ByteSpan bytes;
        };
    };
    struct Page {
        std::vector<Slot> slots; ///< rows × fields
        std::string bytes;       ///< UTF-8 text and blob bytes of the page's values
    };

    /// A value of a row (its page loaded); bytes point into the page.
    SqlValue::ResultValue result(qint64 row, int field);

    void describeFields();
    void decideExpressionTypes();
    bool advance();
    const Page& page(qint64 index);
    void readPage(qint64 index);
    /// Runs a read after the first page: watched, one at a time, and after a failure the
    /// statement stands before its first row again (SQLite reset it).
    template <typename Work> void watchedRead(Work&& work);
    void fillPage(qint64 index);
    void rewind();
    bool jumpTo(qint64 row);
    void announce();
    qint64 countRows();

    std::shared_ptr<SqlEngine> m_engine;
    QString m_sql;
    QueryParams m_params;
    std::unique_ptr<SqlStatement> m_statement;
    std::vector<bool> m_fromTable; ///< the column comes from a table field
    bool m_typesDecided = false;
    bool m_firstPageRead = false;
    qint64 m_offset = 0;    ///< the row the running statement starts at
    qint64 m_position = -1; ///< the row the statement stands on
    bool m_atEnd = false;
    bool m_reading = false;
    qint64 m_known = 0;
    qint64 m_announced = 0;
    std::optional<qint64> m_count;
    std::map<qint64, Page> m_pages;
    std::list<qint64> m_recent; ///< page indexes, most recently used first
    size_t m_maxPages = DefaultCachePages;
    /// The page read last, for reads along one page (nullptr after any page is dropped).
    qint64 m_lastIndex = -1;
    const Page* m_lastPage = nullptr;
    size_t m_lastPageBytes = 0; ///< text and blob bytes of the page filled last
};
