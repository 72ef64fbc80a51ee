// SPDX-License-Identifier: GPL-3.0-or-later
// A table cut short by another program while a query streams it or a report is written
// from it: the run ends with an error naming the file, never with a signal.
#include "cli/CliApplication.h"
#include "components/query/TKvQuery.h"
#include "report/core/Report.h"
#include "report/writer/RecordWriter.h"
#include "report/writer/ReportProgress.h"
#include "sheet/TF1Book.h"
#include "tests/testsupport/ShrunkTable.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QIODevice>

#include <functional>

namespace {

constexpr int Records = 200000;
constexpr int Left = 100000;

/// Standard output of the program that runs an action once the first bytes arrive: the
/// other program strikes while the query is streaming.
class StrikingOutput : public QIODevice {
public:
    explicit StrikingOutput(std::function<void()> strike) : m_strike(std::move(strike)) {
        open(QIODevice::WriteOnly);
    }
    qint64 written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override {
        if (written == 0)
            m_strike();
        written += length;
        return length;
    }

private:
    std::function<void()> m_strike;
};

TEST(ChangedTable, QueryStreamingACutTableFailsWithTheFileNamed) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("cut-query"));
    const QString path = ShrunkTable::makeDbf(dir, Records);
    StrikingOutput device([&] { ShrunkTable::cutToRecords(path, Left); });
    QTextStream out(&device);
    QString errors;
    QTextStream err(&errors);
    const int status = CliApplication().run(
        {QStringLiteral("query"), dir, QStringLiteral("select NAZEV, POCET from zbozi")}, out, err);
    out.flush();
    err.flush();
    EXPECT_EQ(status, 1);
    EXPECT_GT(device.written, 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("zbozi.dbf"))) << qPrintable(errors);
    EXPECT_TRUE(errors.contains(QStringLiteral("se změnil během čtení"))) << qPrintable(errors);
}

/// Progress of a report that cuts the table a little way into the writing.
class CuttingProgress : public ReportProgress {
public:
    explicit CuttingProgress(QString path) : m_path(std::move(path)) {}
    void UkazPrubeh(const QString&, bool) override {}
    void ZacniPrubeh(qint64, qint64) override {}
    bool KrokPrubehu() override {
        if (++m_steps == 1000)
            ShrunkTable::cutToRecords(m_path, Left);
        return true;
    }

private:
    QString m_path;
    int m_steps = 0;
};

TEST(ChangedTable, ReportFromACutTableFailsWithTheFileNamed) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("cut-report"));
    const QString path = ShrunkTable::makeDbf(dir, Records);
    TKvQuery query;
    query.setDatabaseName(dir);
    query.setSQL({QStringLiteral("select NAZEV, POCET, POZN from zbozi")});
    query.Open();
    query.dataset()->setCachePages(4); // the rows past the first pages are read again
    TF1Book book;
    Report report(book);
    CuttingProgress progress(path);
    try {
        RecordWriter(*query.dataset(), report, progress).write(QStringLiteral("Zboží"), {});
        ADD_FAILURE() << "the report was written from a table cut short";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("zbozi.dbf"))) << qPrintable(e.message());
        EXPECT_TRUE(e.message().contains(QStringLiteral("se změnil během čtení")))
            << qPrintable(e.message());
    }
}

} // namespace
