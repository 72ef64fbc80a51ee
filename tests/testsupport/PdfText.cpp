// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

// Has pdftotext print a PDF's words with their boxes and parses that output into pages which a
// test can search or join into text.
QString PdfPage::text() const {
    QStringList out;
    for (const PdfWord& w : words)
        out << w.text;
    return out.join(u' ');
}

// Compares whole words, case included. The pointer leads into words, so it holds only while that
// vector is left unchanged.
const PdfWord* PdfPage::find(const QString& word) const {
    for (const PdfWord& w : words)
        if (w.text == word)
            return &w;
    return nullptr;
}

std::optional<std::vector<PdfPage>> readPdf(const QString& path) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess process;
    // The final "-" sends the result to standard output instead of a file.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // A failed EXPECT does not return, so parsing goes on and the caller may get an empty list of
    // pages, not nullopt.
    EXPECT_EQ(process.exitCode(), 0)
        << qPrintable(QString::fromUtf8(process.readAllStandardError()));
    static const QRegularExpression page(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    std::vector<PdfPage> pages;
    // A page line opens a new page and the word lines after it go to that page; a word before the
    // first page is ignored.
    for (const QString& line : out.split(u'\n')) {
        if (const auto m = page.match(line); m.hasMatch()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (const auto w = word.match(line); w.hasMatch() && !pages.empty()) {
            const QPointF topLeft(w.captured(1).toDouble(), w.captured(2).toDouble());
            const QPointF bottomRight(w.captured(3).toDouble(), w.captured(4).toDouble());
            // The captured word is still escaped: "&amp;amp;" has to become "&amp;" before a test
            // can compare it.
            pages.back().words.push_back(
                {QTextDocumentFragment::fromHtml(w.captured(5)).toPlainText(),
                 QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}
