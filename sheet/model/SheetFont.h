// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHashFunctions>
#include <QRgb>
#include <QString>

/// A cell font. Sizes are in twentieths of a point, as spreadsheet files keep them.
struct SheetFont {
    QString name = QStringLiteral("Arial");
    int size = 200; ///< 1/20 point
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QRgb color = 0xFF000000; ///< opaque black

    bool operator==(const SheetFont&) const = default;
};

inline size_t qHash(const SheetFont& f, size_t seed = 0) {
    return qHashMulti(seed, f.name, f.size, f.bold, f.italic, f.underline, f.strikeOut, f.color);
}
