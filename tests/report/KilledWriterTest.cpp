// SPDX-License-Identifier: GPL-3.0-or-later
// The program killed (SIGKILL) in the middle of writing: every file afterwards is the old or
// the new version, readable, with no half record. The writing is done by kill_victim, ended
// at random moments of its work.
#include "db/DbfTable.h"
#include "db/ParadoxTable.h"
#include "sheet/files/xls/XlsReader.h"
#include "sheet/model/Workbook.h"
#include "support/Error.h"
#include "support/IniDocument.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace {

// Tests that table files, report templates and kept reports survive a writer killed at a random
// moment. Each round makes a fresh target, lets killMidway run the victim on it, and then reads
// back what is on disk. The victim numbers its steps from 1 and builds its values from the step
// number, so a record or report can be checked against itself without knowing when the kill came.
// For tables, makeTable prepares the records of step 0 and expectWholeRecords does the checking;
// this constant tells both how many there are.
constexpr int Rows = 40;

/// Starts the victim, lets it finish a random number of steps and kills it at a random
/// moment of the next ones. Returns the number of steps it reported.
qint64 killMidway(const QString& mode, const QString& target, std::mt19937& random) {
    QProcess victim;
    // The victim's error messages go straight to the test's own standard error, while its standard
    // output stays readable here for counting steps.
    victim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    victim.start(QStringLiteral(DATOSKOP_KILL_VICTIM), {mode, target});
    EXPECT_TRUE(victim.waitForStarted(10000));
    // Between 1 and 12 steps must finish first, so at least one complete write is on disk whenever
    // the wait succeeds.
    const qint64 wanted = 1 + random() % 12;
    qint64 done = 0;
    QByteArray out;
    // The victim prints and flushes one line after each step, so the newlines count finished
    // steps. Several lines can arrive in one read, so done may pass wanted. The state check ends
    // the loop if the victim quits early.
    while (done < wanted && victim.state() == QProcess::Running) {
        victim.waitForReadyRead(10000);
        out += victim.readAllStandardOutput();
        done = out.count('\n');
    }
    // A pause of 0 to 2999 microseconds moves the kill away from the moment a step was reported
    // and into the work of a later one.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    ::kill(static_cast<pid_t>(victim.processId()), SIGKILL);
    victim.waitForFinished(10000);
    // QProcess reports death by a signal as CrashExit. A victim that returned from main, for
    // instance after an Error, gives NormalExit and has tested nothing.
    EXPECT_EQ(victim.exitStatus(), QProcess::CrashExit) << "the victim ended by itself";
    // This is a lower bound: steps finished after the last read are not counted.
    return done;
}

/// A table of Rows records at step 0, with a memo field for dBASE.
QString makeTable(const QString& dir, bool paradox) {
    QList<FieldDef> fields{{QStringLiteral("NAZEV"), FieldType::String, 12},
                           {QStringLiteral("POCET"), FieldType::Integer, 10}};
    const QString path = QDir(dir).filePath(paradox ? "sklad.db" : "sklad.dbf");
    if (paradox) {
        ParadoxTable::create(path, fields, CodePage::Cp1250);
    } else {
        fields.append({QStringLiteral("POZN"), FieldType::Memo});
        DbfTable::create(path, fields, CodePage::Cp1250);
    }
    const auto table = openTableFile(path, true);
    for (int row = 0; row < Rows; ++row) {
        QList<QVariant> values{QStringLiteral("v0"), 0};
        // The Paradox table has no POZN field, so its records get two values and the dBASE ones
        // three.
        if (!paradox)
            values << QStringLiteral("memo 0 of %1").arg(row);
        table->appendRecord(values);
    }
    return path;
}

/// Each record whole: its name, count and memo are of one step.
void expectWholeRecords(const TableFile& table, bool appended) {
    for (qint64 row = 0; row < table.recordCount(); ++row) {
        // The step is taken from POCET, and the other fields must agree with it. A record holding
        // the name of step 8 beside the count of step 7 would fail.
        const qint64 k = table.value(row, 1).toLongLong();
        EXPECT_EQ(table.value(row, 0).toString(), QStringLiteral("v%1").arg(k)) << row;
        if (table.fields().size() > 2) {
            EXPECT_EQ(table.value(row, 2).toString(),
                      QStringLiteral("memo %1 of %2").arg(k).arg(row))
                << row;
        }
        if (appended && row >= Rows) {
            // The victim's step k appends row Rows + k - 1, so row 40 must hold step 1 and row 43
            // step 4. A gap or a repeated record breaks the sequence.
            EXPECT_EQ(k, row - Rows + 1) << "appended records follow one another";
        } else if (!appended) {
            // In edit mode step k writes row k % Rows: step 45 lands in row 5. A row not reached
            // yet still holds 0.
            EXPECT_TRUE(k == 0 || k % Rows == row) << row;
        }
    }
}

TEST(KilledWriter, RecordsEditedOrAppendedStayWhole) {
    // The fixed seed repeats the same step counts and pauses in each run; the exact place of the
    // kill still depends on timing.
    std::mt19937 random(20260314);
    for (const bool paradox : {false, true})
        for (const char* mode : {"edit", "append"})
            for (int round = 0; round < 6; ++round) {
                SCOPED_TRACE(QStringLiteral("%1 %2, round %3")
                                 .arg(paradox ? "Paradox" : "dBASE", mode)
                                 .arg(round)
                                 .toStdString());
                const QString path = makeTable(
                    TestEnvironment::freshDir(QStringLiteral("killed-%1").arg(mode)), paradox);
                const qint64 done = killMidway(QString::fromLatin1(mode), path, random);
                try {
                    const auto table = openTableFile(path, false);
                    expectWholeRecords(*table, QLatin1String(mode) == QLatin1String("append"));
                    if (QLatin1String(mode) == QLatin1String("append")) {
                        // A step is reported after its append has returned, so each reported
                        // record must be there. There may be more, from steps finished but not yet
                        // read when the kill came.
                        EXPECT_GE(table->recordCount(), Rows + done);
                    }
                    // Still writable: the next program goes on where the killed one stopped.
                    const auto again = openTableFile(path, true);
                    QList<QVariant> values{QStringLiteral("v7"), 7, QStringLiteral("memo")};
                    // The list is cut to the table's fields: two values for Paradox, three for
                    // dBASE.
                    again->appendRecord(values.first(again->fields().size()));
                } catch (const Error& e) {
                    ADD_FAILURE() << qPrintable(e.message());
                }
            }
}

TEST(KilledWriter, TemplatesAndHistoryAreOldOrNew) {
    std::mt19937 random(20260315);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const QString global = TestEnvironment::freshDir(QStringLiteral("killed-template"));
        killMidway(QStringLiteral("template"), global, random);
        const QString path = global + QStringLiteral("/ini/Prehled.ini");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Latin-1 maps each byte to one character, so comparing the parsed document's text with
        // this one compares the file byte for byte, whatever its encoding.
        const QString text = QString::fromLatin1(file.readAll());
        const IniDocument doc = IniDocument::parse(text);
        EXPECT_EQ(doc.toText(), text) << "a whole file, every line ended";
        // The section Prehled lists the templates by name and each has its own section, such as
        // "Prehled-Moje 1". A listed name without its section would be a half-saved template.
        for (const auto& [name, mark] : doc.entries(QStringLiteral("Prehled")))
            EXPECT_TRUE(doc.hasSection(QStringLiteral("Prehled-") + name)) << qPrintable(name);

        const QString history = TestEnvironment::freshDir(QStringLiteral("killed-history"));
        killMidway(QStringLiteral("history"), history, random);
        const QDir reports(history + QStringLiteral("/sestavy"));
        const QStringList kept = reports.entryList({QStringLiteral("*.xls")}, QDir::Files);
        EXPECT_FALSE(kept.isEmpty());
        for (const QString& name : kept) {
            QFile report(reports.filePath(name));
            ASSERT_TRUE(report.open(QIODevice::ReadOnly));
            try {
                const auto book = XlsReader::fromBytes(report.readAll(), name);
                // Row 1 is rewritten at each step and row 300 is the last one the victim fills.
                // Finding both shows that the file holds the report from its first row to its
                // last.
                EXPECT_TRUE(book->sheet(1).text(1, 1).startsWith(QStringLiteral("Krok ")))
                    << qPrintable(name);
                EXPECT_EQ(book->sheet(1).text(300, 1), QStringLiteral("Řádek 300"))
                    << qPrintable(name);
            } catch (const std::exception& e) {
                ADD_FAILURE() << qPrintable(name) << ": " << e.what();
            }
        }
    }
}

} // namespace
