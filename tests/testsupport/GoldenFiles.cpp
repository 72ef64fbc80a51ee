// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/GoldenFiles.h"

#include "sheet/files/xls/BiffRecordReader.h"
#include "sheet/files/xls/OleStorage.h"
#include "sheet/files/xlsx/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

// Turns written spreadsheets into text and compares that with golden files in the source tree. An
// .xlsx goes through ZipArchive and normalisedPart, an .xls through OleStorage and recordDump, and
// both end in expectGolden. That function either reports differing lines or, in update mode,
// stores the new text.
const QString GoldenDir = QStringLiteral(DATOSKOP_SOURCE_DIR "/tests/golden/");

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Compares a text with its golden file line by line, or rewrites the golden file in
/// update mode.
void expectGolden(const QString& name, const QByteArray& actual) {
    const QString path = GoldenDir + name;
    // Only the presence of the variable counts, so even the value 0 turns on update mode. Nothing
    // is compared then.
    if (qEnvironmentVariableIsSet("DATOSKOP_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
        file.write(actual);
        return;
    }
    ASSERT_TRUE(QFileInfo::exists(path)) << "no golden file " << qPrintable(path);
    const QList<QByteArray> want = readFile(path).split('\n');
    const QList<QByteArray> got = actual.split('\n');
    std::string report;
    int shown = 0;
    // Runs to the longer of the two texts, so added and missing lines at the end count, but stops
    // after 8 differences.
    for (qsizetype i = 0; i < std::max(want.size(), got.size()) && shown < 8; ++i) {
        const QByteArray w = i < want.size() ? want[i] : QByteArray("(nothing)");
        const QByteArray g = i < got.size() ? got[i] : QByteArray("(nothing)");
        if (w == g)
            continue;
        report += "line " + std::to_string(i + 1) + "\n  golden:  " + w.toStdString() +
                  "\n  written: " + g.toStdString() + "\n";
        ++shown;
    }
    EXPECT_TRUE(report.empty()) << qPrintable(name) << " differs from its golden file\n" << report;
}

QByteArray normalisedPart(const QString& name, QByteArray xml) {
    if (name == QLatin1String("docProps/core.xml")) {
        // Group 1 keeps the opening tag with its attributes; the text after it, up to the next
        // "<", becomes TIME. Without this each run would differ from the golden file.
        static const QRegularExpression times(
            QStringLiteral("(<dcterms:(created|modified)[^>]*>)[^<]*"));
        xml = QString::fromUtf8(xml).replace(times, QStringLiteral("\\1TIME")).toUtf8();
    }
    // Breaks only between adjoining tags: <a><b>x</b></a> becomes <a>, <b>x</b> and </a> on three
    // lines, and the text x stays with its tags.
    xml.replace("><", ">\n<");
    if (!xml.endsWith('\n'))
        xml.append('\n');
    return xml;
}

/// The record names of the BIFF ids, read from the writer's own list of ids.
const std::map<uint16_t, QByteArray>& recordNames() {
    // Built on the first call and kept for later ones, so the header is read and searched once.
    static const std::map<uint16_t, QByteArray> names = [] {
        std::map<uint16_t, QByteArray> result;
        static const QRegularExpression line(
            QStringLiteral("constexpr uint16_t (\\w+) = 0x([0-9A-Fa-f]{4});"));
        const QString ids = QString::fromUtf8(
            readFile(QStringLiteral(DATOSKOP_SOURCE_DIR "/sheet/files/xls/BiffIds.h")));
        // Only constants written with exactly four hex digits match. Ids not found here show as
        // "?" in the dump, so changing how the header is laid out alters the golden text.
        for (auto it = line.globalMatch(ids); it.hasNext();) {
            const auto m = it.next();
            result[static_cast<uint16_t>(m.captured(2).toUInt(nullptr, 16))] =
                m.captured(1).toUtf8();
        }
        return result;
    }();
    return names;
}

QByteArray recordDump(const QByteArray& image) {
    const QByteArray stream = OleStorage::readWorkbookStream(image);
    BiffRecordReader reader(stream);
    QByteArray dump;
    while (reader.next()) {
        const QByteArray data = reader.data();
        const auto name = recordNames().find(reader.id());
        // The id is padded to four hex digits, so 0x9 prints as 0009; the length is decimal.
        dump += QByteArray::number(reader.id(), 16).rightJustified(4, '0') + ' ' +
                (name != recordNames().end() ? name->second : QByteArray("?")) + ' ' +
                QByteArray::number(data.size()) + '\n';
        // 16 bytes to a line: a 20-byte record gives lines of 16 and 4, an empty one just its
        // heading.
        for (qsizetype i = 0; i < data.size(); i += 16)
            dump += "  " + data.mid(i, 16).toHex(' ') + '\n';
    }
    return dump;
}

} // namespace

void GoldenFiles::expectXlsx(const QString& path, const QString& golden) {
    const ZipArchive zip(path);
    const QStringList parts = zip.names();
    // The list is compared first because the loop below visits only parts present in the new file;
    // a part that has gone missing shows up here alone.
    expectGolden(golden + QStringLiteral("/parts.txt"), parts.join(u'\n').toUtf8() + '\n');
    for (const QString& part : parts)
        expectGolden(golden + u'/' + part, normalisedPart(part, zip.read(part)));
}

void GoldenFiles::expectXls(const QString& path, const QString& golden) {
    expectGolden(golden + QStringLiteral(".txt"), recordDump(readFile(path)));
}
