// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/grid/DatasetModel.h"

#include "tests/testsupport/MemoryDataset.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// Collects what Qt's model tester finds wrong while it lives.
class ModelRuleBreaches {
public:
    ModelRuleBreaches() {
        s_breaches.clear();
        m_previous = qInstallMessageHandler(&collect);
    }
    ~ModelRuleBreaches() { qInstallMessageHandler(m_previous); }
    ModelRuleBreaches(const ModelRuleBreaches&) = delete;
    ModelRuleBreaches& operator=(const ModelRuleBreaches&) = delete;

    const QStringList& list() const { return s_breaches; }

private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg && context.category &&
            qstrcmp(context.category, "qt.modeltest") == 0)
            s_breaches << text;
    }

    static inline QStringList s_breaches;
    QtMessageHandler m_previous = nullptr;
};

/// A model over a dataset, checked by the model tester through everything done to it.
class DatasetModelRules : public ::testing::Test {
protected:
    ModelRuleBreaches breaches;
    DatasetModel model;
    QAbstractItemModelTester tester{&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning};
};

// The row above a new record keeps its value while the record's row is inserted: the model
// shows the rows it has told the view of, not a state of the dataset it has yet to take in.
TEST_F(DatasetModelRules, EditingAppendingAndDeletingInATable) {
    MemoryDataset table(MemoryDataset::sampleFields(), MemoryDataset::sampleRows(3));
    model.setDataset(&table);
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("42"), Qt::EditRole));

    table.append(); // the new record shows as one more row
    ASSERT_EQ(model.rowCount(), 4);
    model.setData(model.index(3, 0), QStringLiteral("nový"), Qt::EditRole);
    table.post();
    EXPECT_EQ(model.rowCount(), 4);

    table.append();
    table.cancel();
    EXPECT_EQ(model.rowCount(), 4);

    table.moveTo(0);
    table.deleteRecord();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("nový"));

    model.setDataset(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(breaches.list().isEmpty()) << qPrintable(breaches.list().join(u'\n'));
}

// Rows fetched in pages: the tester fetches again while it hears of an insertion, and that
// must not begin a second insertion inside the first.
TEST_F(DatasetModelRules, PagedResultFetchedToTheEndOrToAFailure) {
    MemoryDataset paged(MemoryDataset::sampleFields(), MemoryDataset::sampleRows(700), 100);
    model.setDataset(&paged);
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 700);

    // A row that cannot be read shows the error mark and stops the fetching.
    MemoryDataset failing(MemoryDataset::sampleFields(), MemoryDataset::sampleRows(700), 100);
    failing.failAt(150);
    model.setDataset(&failing);
    while (model.rowCount() <= 150 && model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.data(model.index(150, 0), Qt::DisplayRole).toString(),
              QString(DatasetModel::ErrorMark));
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_TRUE(breaches.list().isEmpty()) << qPrintable(breaches.list().join(u'\n'));
}

TEST_F(DatasetModelRules, ADatasetDestroyedUnderTheModelEmptiesIt) {
    auto table = std::make_unique<MemoryDataset>(MemoryDataset::sampleFields(),
                                                 MemoryDataset::sampleRows(5));
    model.setDataset(table.get());
    ASSERT_EQ(model.rowCount(), 5);
    table.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_TRUE(breaches.list().isEmpty()) << qPrintable(breaches.list().join(u'\n'));
}

} // namespace
