// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

/// A piece of header or footer text in one style. A family or size left empty / 0 is the
/// book's default font.
struct HeaderRun {
    QString text; ///< may hold line breaks
    QString family;
    int points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const HeaderRun&) const = default;
};

/// The three parts of a header or footer line, left, centre and right.
struct HeaderSections {
    std::vector<HeaderRun> left;
    std::vector<HeaderRun> center;
    std::vector<HeaderRun> right;

    bool isBlank() const;
};

/// What the codes of a header or footer stand for on one page.
struct HeaderContext {
    int page = 1;      ///< &P
    int pages = 1;     ///< &N
    QDateTime now;     ///< &D, &T
    QString sheetName; ///< &A
    QString fileName;  ///< &F
};

/// The codes of page headers and footers as spreadsheets write them: &L, &C and &R start
/// the left, centre and right part (text before any of them is centred); &P the page
/// number (&P+n, &P-n shifted), &N the number of pages, &D the date, &T the time, &A the
/// sheet's name, &F the file's name; &B, &I, &U, &S switch bold, italic, underline and
/// strike-out; &"Font,Style" a font and &nn a size in points; && an ampersand. Any other
/// "&" stays as written. Window-free.
namespace HeaderFooter {
HeaderSections expand(const QString& text, const HeaderContext& context);
} // namespace HeaderFooter
