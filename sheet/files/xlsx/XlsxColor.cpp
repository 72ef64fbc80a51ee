// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/XlsxColor.h"

#include "sheet/files/xls/ColorPalette.h"
#include "sheet/files/xlsx/XmlReader.h"

#include <array>

// Turns the colour attributes of an element into an opaque QRgb, trying rgb, then indexed, then
// theme. An rgb that is present decides alone: if it is no hex number the result is nullopt and
// the others are not tried. An index outside the palette falls through to theme.
std::optional<QRgb> XlsxColor::parse(const char** attributes) {
    if (const char* rgb = XmlHandler::attribute(attributes, "rgb")) {
        bool ok = false;
        // Only the last six digits count, so the alpha is dropped: "80FF0000" gives 0xFFFF0000.
        const uint value = QByteArray(rgb).right(6).toUInt(&ok, 16);
        if (ok)
            return 0xFF000000u | value;
        return std::nullopt;
    }
    const double indexed = XmlHandler::number(attributes, "indexed", -1);
    if (indexed >= 0 && indexed < ColorPalette::First + ColorPalette::Count) {
        static const ColorPalette builtIn;
        return builtIn.color(int(indexed), 0xFF000000);
    }
    const double theme = XmlHandler::number(attributes, "theme", -1);
    static constexpr std::array<QRgb, 10> office{0xFFFFFFFF, 0xFF000000, 0xFFEEECE1, 0xFF1F497D,
                                                 0xFF4F81BD, 0xFFC0504D, 0xFF9BBB59, 0xFF8064A2,
                                                 0xFF4BACC6, 0xFFF79646};
    // A theme number past the ten listed gives no colour.
    if (theme >= 0 && theme < office.size())
        return office[size_t(theme)];
    return std::nullopt;
}
