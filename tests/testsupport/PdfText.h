// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

/// A printed PDF as poppler's pdftotext reads it back: the pages with their words and where
/// each lies, in points from the top left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfWord> words;

    /// The words in reading order, joined by blanks.
    QString text() const;
    /// The first word with that text, or nullptr.
    const PdfWord* find(const QString& word) const;
};

/// The pages of a PDF file; nothing when pdftotext is not installed. A file it cannot read
/// fails the calling test.
std::optional<std::vector<PdfPage>> readPdf(const QString& path);
