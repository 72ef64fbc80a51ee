// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/ColorPalette.h"

#include <algorithm>
#include <limits>

// Translates between colours and palette indices in both directions. Construction copies this
// table, assign() then gives spare entries to colours it lacks, and index() searches the result,
// so asking for an index before assign() may yield a colour that is later replaced.
const std::array<QRgb, ColorPalette::Count>& ColorPalette::builtIn() {
    static const std::array<QRgb, Count> colors{
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
        0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
        0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
        0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
    return colors;
}

ColorPalette::ColorPalette() {
    const auto& base = builtIn();
    // The table has no alpha, while lookups compare whole 32-bit values, so every stored colour is
    // made opaque.
    std::transform(base.begin(), base.end(), m_colors.begin(),
                   [](QRgb c) { return c | 0xFF000000u; });
}

void ColorPalette::setSlot(int index, QRgb color) {
    if (index < First || index >= First + Count)
        return;
    m_colors[size_t(index - First)] = color | 0xFF000000u;
    m_custom = true;
}

void ColorPalette::assign(const std::vector<QRgb>& colors) {
    // Exact matches are marked first, so that no missing colour can overwrite an entry in use. Of
    // a repeated colour only the first entry is kept: 0x0000FF holds entry 4 and leaves entry 31
    // free.
    std::array<bool, Count> needed{};
    std::vector<QRgb> missing;
    for (QRgb c : colors) {
        const auto it = std::find(m_colors.begin(), m_colors.end(), c | 0xFF000000u);
        if (it != m_colors.end())
            needed[size_t(it - m_colors.begin())] = true;
        else if (std::find(missing.begin(), missing.end(), c | 0xFF000000u) == missing.end())
            missing.push_back(c | 0xFF000000u);
    }
    // Spare entries are taken from the end: a first missing colour normally lands in entry 55,
    // which is index 63.
    int free = Count - 1;
    for (QRgb c : missing) {
        while (free >= 0 && needed[size_t(free)])
            --free;
        if (free < 0)
            break; // no slot left: index() picks the nearest colour
        m_colors[size_t(free)] = c;
        needed[size_t(free)] = true;
        m_custom = true;
    }
}

uint16_t ColorPalette::index(QRgb color) const {
    color |= 0xFF000000u;
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 0; i < Count; ++i) {
        const QRgb c = m_colors[size_t(i)];
        const long dr = long(qRed(c)) - qRed(color);
        const long dg = long(qGreen(c)) - qGreen(color);
        const long db = long(qBlue(c)) - qBlue(color);
        const long distance = dr * dr + dg * dg + db * db;
        // The strict comparison lets the lowest index win among equally near colours.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return uint16_t(First + best);
}

QRgb ColorPalette::color(int index, QRgb fallback) const {
    static constexpr std::array<QRgb, 8> fixed{0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00,
                                               0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF};
    if (index >= 0 && index < First)
        return fixed[size_t(index)];
    if (index >= First && index < First + Count)
        return m_colors[size_t(index - First)];
    // Anything outside 0 to 63, SystemText included, ends here.
    return fallback;
}
