// SPDX-License-Identifier: GPL-3.0-or-later
// Writing statements run by several programs at once and killed in the middle of their
// commit: no update is lost, a writer that cannot get the table gives up with an error and
// changes nothing, and a killed statement leaves, after the next open, exactly the old
// table or exactly the new one.
#include "cli/CliApplication.h"
#include "db/DbfTable.h"
#include "db/ParadoxTable.h"
#include "db/RollbackJournal.h"
#include "db/TableWriteLock.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QList<FieldDef> stockFields = {{QStringLiteral("NAZEV"), FieldType::String, 12},
                                     {QStringLiteral("POCET"), FieldType::Integer, 10},
                                     {QStringLiteral("CENA"), FieldType::Integer, 10}};

/// sklad.dbf with records "zbozi I", POCET = I % 100, CENA = 0, written straight into the
/// file (quicker than appending one by one); with a memo field POZN (empty) when asked.
QString makeStock(const QString& dir, int records, bool memo = false) {
    const QString path = QDir(dir).filePath(QStringLiteral("sklad.dbf"));
    QList<FieldDef> fields = stockFields;
    if (memo)
        fields.append({QStringLiteral("POZN"), FieldType::Memo});
    DbfTable::create(path, fields, CodePage::Cp1250);
    const DbfLayout layout = DbfTable(path, false).layout();
    QByteArray bytes;
    for (int i = 0; i < records; ++i) {
        QByteArray record = " " + QByteArray("zbozi " + QByteArray::number(i)).leftJustified(12) +
                            QByteArray::number(i % 100).rightJustified(10) +
                            QByteArray("0").rightJustified(10);
        bytes += record.leftJustified(layout.recordLength);
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(layout.headerLength);
    file.write(bytes + '\x1A');
    char count[4];
    qToLittleEndian<quint32>(static_cast<quint32>(records), count);
    file.seek(4);
    file.write(count, 4);
    return path;
}

/// Paradox sklad.db with the same records.
QString makeParadoxStock(const QString& dir, int records) {
    const QString path = QDir(dir).filePath(QStringLiteral("sklad.db"));
    ParadoxTable::create(path, stockFields, CodePage::Cp1250);
    ParadoxTable table(path, true);
    for (int i = 0; i < records; ++i)
        table.appendRecord({QStringLiteral("zbozi %1").arg(i), i % 100, 0});
    return path;
}

QProcess*
startExec(const QString& dir, const QString& statement,
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    auto* process = new QProcess;
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(DATOSKOP_CLI), {QStringLiteral("exec"), dir, statement});
    return process;
}

/// Runs the statements at once, each in its own program; every one must succeed.
void runTogether(const QString& dir, const QStringList& statements) {
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const QString& statement : statements)
        runs.emplace_back(startExec(dir, statement));
    for (const auto& run : runs) {
        ASSERT_TRUE(run->waitForFinished(60000));
        EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    }
}

QList<qint64> column(const QString& path, int field) {
    const auto table = openTableFile(path);
    QList<qint64> values;
    for (qint64 row = 0; row < table->recordCount(); ++row)
        values.append(table->value(row, field).toLongLong());
    return values;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(StatementWrite, ProgramsWritingAtOnceLoseNoUpdate) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("concurrent"));
    const QString path = makeStock(dir, 2000);
    runTogether(dir, QStringList(6, QStringLiteral("update sklad set POCET = POCET + 1")));
    const QList<qint64> counts = column(path, 1);
    for (qsizetype row = 0; row < counts.size(); ++row)
        ASSERT_EQ(counts[row], row % 100 + 6) << "an increment was lost in row " << row;

    // Different fields of the same records: neither writes back the other's old value.
    for (int round = 1; round <= 3; ++round) {
        runTogether(dir, {QStringLiteral("update sklad set POCET = %1").arg(round),
                          QStringLiteral("update sklad set CENA = %1").arg(10 * round)});
        for (const qint64 count : column(path, 1))
            ASSERT_EQ(count, round);
        for (const qint64 price : column(path, 2))
            ASSERT_EQ(price, 10 * round);
    }
}

TEST(StatementWrite, WriterThatCannotGetTheTableGivesUpAndChangesNothing) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("locked"));
    const QString path = makeStock(dir, 100);
    const QByteArray before = contents(path);
    const qint64 record5 = DbfTable(path, false).layout().recordOffset(5);
    struct Case {
        const char* holder;
        qint64 start;
        qint64 length;
    };
    const Case cases[] = {
        {"another program editing a record", record5, 34},
        {"another statement", TableWriteLock::WriterByte, 1},
    };
    for (const Case& c : cases) {
        // This process plays the other program: a classic fcntl lock, as such programs take.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = c.start;
        lock.l_len = c.length;
        ASSERT_EQ(::fcntl(fd, F_SETLK, &lock), 0);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DATOSKOP_LOCK_TIMEOUT"), QStringLiteral("300"));
        QElapsedTimer timer;
        timer.start();
        const std::unique_ptr<QProcess> run(
            startExec(dir, QStringLiteral("update sklad set POCET = POCET + 1"), environment));
        ASSERT_TRUE(run->waitForFinished(20000));
        ::close(fd);
        EXPECT_GE(timer.elapsed(), 300) << c.holder;
        EXPECT_EQ(run->exitCode(), 1) << c.holder;
        const QString error = QString::fromUtf8(run->readAllStandardError());
        EXPECT_TRUE(error.contains(QStringLiteral("Tabulka sklad.dbf je zamčená")))
            << c.holder << ": " << error.toStdString();
        EXPECT_EQ(contents(path), before) << c.holder;
    }
}

/// A table and its memo file as bytes.
QByteArray state(const QString& path) {
    const QFileInfo table(path);
    const QString memo = table.dir().filePath(table.completeBaseName() + QStringLiteral(".dbt"));
    return contents(path) + "|" + contents(memo);
}

/// Copies the table's files (and nothing else) from one directory into another.
void copyTables(const QString& from, const QString& to) {
    for (const QString& name : QDir(to).entryList(QDir::Files))
        QFile::remove(QDir(to).filePath(name));
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

struct KillCase {
    const char* name;
    bool paradox;
    int records;
    const char* statement;
};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.name;
}

class KilledStatement : public ::testing::TestWithParam<KillCase> {};

TEST_P(KilledStatement, LeavesTheOldOrTheNewTableAfterTheNextOpen) {
    const KillCase c = GetParam();
    const QString original = TestEnvironment::freshDir(QStringLiteral("killed-original"));
    const QString work = TestEnvironment::freshDir(QStringLiteral("killed-work"));
    const QString table =
        c.paradox ? makeParadoxStock(original, c.records) : makeStock(original, c.records, true);
    const QString path = QDir(work).filePath(QFileInfo(table).fileName());
    const QString statement = QString::fromUtf8(c.statement);

    // The statement run to its end, counting its writing calls.
    copyTables(original, work);
    const QByteArray oldState = state(path);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(DATOSKOP_KILL_AT_WRITE));
    // A sanitizer runtime would refuse a library preloaded before it.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0"));
    const QString countFile = QDir(work).filePath(QStringLiteral("../killed-count"));
    QProcessEnvironment counting = environment;
    counting.insert(QStringLiteral("DATOSKOP_KILL_COUNT"), countFile);
    std::unique_ptr<QProcess> run(startExec(work, statement, counting));
    ASSERT_TRUE(run->waitForFinished(60000));
    ASSERT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    const QByteArray newState = state(path);
    ASSERT_NE(newState, oldState);
    const int calls = contents(countFile).trimmed().toInt();
    ASSERT_GT(calls, 0);

    // Killed at every writing call, or at 40 spread over them and the last few (the
    // commit's end).
    QList<int> points;
    for (int p = 0; p < std::min(calls, 40); ++p)
        points.append(1 + static_cast<int>(static_cast<qint64>(p) * calls / std::min(calls, 40)));
    for (int at = std::max(calls - 3, 1); at <= calls; ++at)
        if (!points.contains(at))
            points.append(at);
    int olds = 0, news = 0, notes = 0;
    for (const int at : points) {
        copyTables(original, work);
        environment.insert(QStringLiteral("DATOSKOP_KILL_AT"), QString::number(at));
        run.reset(startExec(work, statement, environment));
        ASSERT_TRUE(run->waitForFinished(60000));
        // Not killed: the run made fewer calls than counted; it must then have finished.
        if (run->exitStatus() == QProcess::NormalExit) {
            ASSERT_EQ(run->exitCode(), 0) << "at " << at;
        }

        // The next open rolls an unfinished statement back, and `info` says so.
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        EXPECT_EQ(CliApplication().run({QStringLiteral("info"), path}, outStream, errStream), 0)
            << err.toStdString();
        outStream.flush();
        notes += out.contains(QStringLiteral("nedokončený zápis")) ? 1 : 0;
        EXPECT_FALSE(QFile::exists(RollbackJournal::pathFor(path))) << "at " << at;
        const QByteArray now = state(path);
        ASSERT_TRUE(now == oldState || now == newState)
            << "killed at call " << at << " of " << calls;
        (now == oldState ? olds : news) += 1;
    }
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
    EXPECT_GT(notes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, KilledStatement,
    ::testing::Values(
        // Runs of records with gaps, over more than one written block.
        KillCase{"update", false, 60000, "update sklad set POCET = POCET + 1 where POCET % 3 <> 1"},
        KillCase{"memo", false, 300, "update sklad set POZN = 'nová ' || NAZEV where POCET < 3"},
        KillCase{"delete", false, 300, "delete from sklad where POCET % 2 = 0"},
        KillCase{"insert", false, 300,
                 "insert into sklad (NAZEV, POCET, POZN) select NAZEV, POCET + 1000, 'p' "
                 "from sklad where POCET < 3"},
        KillCase{"paradox", true, 200, "update sklad set POCET = POCET + 1 where POCET % 2 = 0"}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

} // namespace
