// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

/// Windows colour values (0x00BBGGRR), as the spreadsheet calls take them, to and from
/// the model's opaque RGB colours.
namespace ColorRef {
inline QRgb toRgb(unsigned colorRef) {
    return qRgb(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                static_cast<int>((colorRef >> 16) & 0xFF));
}
inline unsigned fromRgb(QRgb rgb) {
    return static_cast<unsigned>(qRed(rgb)) | static_cast<unsigned>(qGreen(rgb)) << 8 |
           static_cast<unsigned>(qBlue(rgb)) << 16;
}
} // namespace ColorRef
