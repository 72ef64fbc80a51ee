// SPDX-License-Identifier: GPL-3.0-or-later
// Saving into a full file system or a read-only directory: every writer of the program
// (report files and PDF, the history, text export and the text-print spool, templates, the
// log of failed statements) raises an error that carries the system's reason, and the file that
// was there before stays as it was; nothing is left half written beside it.
#include "components/query/SqlLog.h"
#include "report/writer/ReportHistory.h"
#include "sheet/F1FileType.h"
#include "sheet/TF1Book.h"
#include "sheet/files/text/TextExport.h"
#include "sheet/print/BookPrint.h"
#include "support/Error.h"
#include "support/Files.h"
#include "support/IniFile.h"
#include "tests/testsupport/SmallFileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

/// A report's book: a title and a few rows.
void fillBook(TF1Book& book) {
    for (int row = 1; row <= 40; ++row)
        for (int col = 1; col <= 6; ++col) {
            book.SetRow(row);
            book.SetCol(col);
            book.SetText(QStringLiteral("Položka %1/%2 s delším textem").arg(row).arg(col));
        }
}

/// The message of what the writer raised; empty when it wrote.
QString failure(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& e) {
        return errorMessage(e);
    }
    return {};
}

enum class Trouble { Full, ReadOnly };

/// The system's words for the trouble, as strerror gives them in the tests' C locale.
QString reason(Trouble trouble) {
    return trouble == Trouble::Full ? QStringLiteral("No space left on device")
                                    : QStringLiteral("Read-only file system");
}

struct Writer {
    const char* what;
    const char* file; ///< relative to the file system's root
    std::function<void(const QString& path)> write;
    bool tellsWhy = true; ///< false: the writer answers only with success or failure
};

/// Puts the old file in place, brings on the trouble, runs the writer and checks the
/// outcome: the system's reason in the error, the old file as it was, no leftovers.
void expectRefusedKeepingTheOld(const Writer& w, Trouble trouble) {
    SCOPED_TRACE(std::string(w.what) + (trouble == Trouble::Full ? ", full" : ", read-only"));
    SmallFileSystem fs(
        QStringLiteral("disk-%1-%2").arg(QString::fromUtf8(w.what)).arg(int(trouble)));
    if (!fs.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString path = fs.filePath(QString::fromUtf8(w.file));
    // One whole page: whatever is added needs room the full disk does not have.
    const QByteArray old = QByteArray("the file as it was before\r\n").leftJustified(4096, '.');
    writeAll(path, old);
    const QString directory = QFileInfo(path).absolutePath();
    const QStringList before = QDir(directory).entryList(QDir::Files | QDir::Hidden);
    if (trouble == Trouble::Full)
        fs.fill();
    else
        fs.makeReadOnly();

    const QString message = failure([&] { w.write(path); });
    EXPECT_FALSE(message.isEmpty());
    if (w.tellsWhy) {
        EXPECT_TRUE(message.contains(reason(trouble))) << qPrintable(message);
    }
    EXPECT_EQ(readAll(path), old);
    QStringList after = QDir(directory).entryList(QDir::Files | QDir::Hidden);
    after.removeAll(QStringLiteral(".filler"));
    EXPECT_EQ(after, before);
}

TEST(FullDisk, SavingAReportKeepsTheOldFileAndGivesTheSystemsReason) {
    TF1Book book;
    fillBook(book);
    const Writer writers[] = {
        {"xls", "sestava.xls", [&](const QString& p) { book.SaveFile(p, F1FileExcel97); }},
        {"xlsx", "sestava.xlsx", [&](const QString& p) { book.SaveFile(p, F1FileXlsx); }},
        {"pdf", "sestava.pdf", [&](const QString& p) { BookPrint::toPdf(book.workbook(), p); }},
        {"text", "sestava.txt",
         [&](const QString& p) { TextExport::ZapisText(book.workbook(), p, false); }},
        {"spool", "tisk.prn",
         [&](const QString& p) { TextExport::ZapisText(book.workbook(), p, true); }},
        {"copy to the printer's file", "tiskarna.prn",
         [&](const QString& p) {
             const QString spool = QDir::temp().filePath(QStringLiteral("spool.prn"));
             TextExport::ZapisText(book.workbook(), spool, true);
             if (!KopirujSoubor(spool, p))
                 throw Error(QStringLiteral("copy failed"));
         },
         false},
    };
    for (const Writer& w : writers)
        for (const Trouble t : {Trouble::Full, Trouble::ReadOnly})
            expectRefusedKeepingTheOld(w, t);
}

TEST(FullDisk, TemplatesHistoryAndLogKeepWhatWasThere) {
    TF1Book book;
    fillBook(book);
    const QDateTime when(QDate(2026, 3, 14), QTime(10, 30));
    const Writer writers[] = {
        // Templates and every other ini file are written through IniFile.
        {"template", "ini/Prehled.ini",
         [](const QString& p) {
             IniFile(p).writeString(QStringLiteral("Přehled-Moje"), QStringLiteral("Sirky"),
                                    QStringLiteral("10,20,30"));
         }},
        {"history", "sestavy/Prehled,1,14.03.2026,10.30.xls",
         [&](const QString& p) {
             const QString root =
                 QFileInfo(p).absolutePath().chopped(QStringLiteral("sestavy").size());
             IniFile(QStringLiteral("Aliasy.ini"))
                 .writeString(QStringLiteral("Aliasy"), QStringLiteral("Sklady"), root);
             ReportHistory::save(book, QStringLiteral("Sklady"), QStringLiteral("Prehled"),
                                 QStringLiteral("1"), when);
         }},
        {"log", "log/SQL_Open0326.log",
         [&](const QString& p) {
             const QString root = QFileInfo(p).absolutePath().chopped(QStringLiteral("log").size());
             IniFile(QStringLiteral("Aliasy.ini"))
                 .writeString(QStringLiteral("Aliasy"), QStringLiteral("GLOBAL"), root);
             SqlLog::write({QStringLiteral("SQL_Open"),
                            QStringLiteral("dotaz"),
                            QStringLiteral("Tabulka nenalezena."),
                            {QStringLiteral("select * from nic")},
                            {}},
                           when);
         }},
    };
    for (const Writer& w : writers)
        for (const Trouble t : {Trouble::Full, Trouble::ReadOnly})
            expectRefusedKeepingTheOld(w, t);
}

} // namespace
