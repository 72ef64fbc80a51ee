// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/SheetFonts.h"

#include "sheet/model/Workbook.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>

// Makes the Qt fonts for a workbook's font indexes at one scale and keeps them for reuse. Every
// accessor goes through entry(), which builds the font, metrics, glyph layout and colour together
// on the first request for an index. Entries are not refreshed, so another scale or a changed font
// needs a new object.
SheetFonts::SheetFonts(const Workbook& book, const SheetScale& scale)
    : m_book(book), m_scale(scale) {}

const QFont& SheetFonts::font(std::uint16_t index) {
    return entry(index).font;
}

GlyphText& SheetFonts::glyphs(std::uint16_t index) {
    return entry(index).glyphs;
}

const QFontMetrics& SheetFonts::metrics(std::uint16_t index) {
    return entry(index).metrics;
}

QColor SheetFonts::color(std::uint16_t index) {
    return entry(index).color;
}

bool SheetFonts::tooSmall(std::uint16_t index) {
    return entry(index).font.pixelSize() < MinReadablePixels;
}

SheetFonts::Entry& SheetFonts::entry(std::uint16_t index) {
    auto it = m_entries.find(index);
    if (it == m_entries.end()) {
        const SheetFont f = m_book.font(index);
        // Font sizes are in twentieths of a point: 200 is 10 points.
        const QFont q = toQFont(f, m_scale.fontPixels(f.size / 20.0));
        it = m_entries
                 .emplace(index, Entry{q, QFontMetrics(q), GlyphText(q), QColor::fromRgb(f.color)})
                 .first;
    }
    // References into an unordered_map survive later insertions, so a font handed out earlier
    // stays valid while others are added.
    return it->second;
}

QFont SheetFonts::toQFont(const SheetFont& font, double pixelSize) {
    QFont q(font.name);
    // Qt needs a pixel size above 0, so 0.4, which rounds to 0, becomes 1.
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikeOut);
    return q;
}

double SheetFonts::charWidth(const Workbook& book, double dpi) {
    // Asked for on every frame and every key press: measured once per font and device.
    static QHash<QString, double> measured;
    const SheetFont& f = book.defaultFont();
    // Underline and strikeout are left out of the key because they do not change a digit's
    // advance.
    const QString key =
        QStringLiteral("%1|%2|%3|%4|%5").arg(f.name).arg(f.size).arg(f.bold).arg(f.italic).arg(dpi);
    const auto found = measured.constFind(key);
    if (found != measured.constEnd())
        return *found;
    // Points to pixels without zoom: size 200 at 96 dpi is 10 / 72 * 96 = 13.3, rounded to 13 by
    // toQFont().
    const QFont q = toQFont(f, f.size / 20.0 / 72.0 * dpi);
    const double width = QFontMetricsF(q).horizontalAdvance(QLatin1Char('0'));
    measured.insert(key, width);
    return width;
}
