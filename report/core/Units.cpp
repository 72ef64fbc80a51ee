// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/Units.h"

#include <cmath>

namespace Units {

// Converts row heights and margins, with this rounding behind each whole-number result. The floor
// keeps negatives right too: -2.5 gives -2.
int roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return static_cast<int>(floor + 1);
    if (fraction < 0.5)
        return static_cast<int>(floor);
    return std::fmod(floor, 2.0) == 0 ? static_cast<int>(floor) : static_cast<int>(floor + 1);
}

int mmToRowTwips(double mm) {
    return roundHalfEven(mm / 25.1 * 1440);
}

int rowTwipsToMm(int twips) {
    // 287 twips come to about 5.004, so 5 mm survives the way there and back.
    return roundHalfEven(twips / 1440.0 * 25.11);
}

int marginInchesToMm(double inches) {
    return roundHalfEven(inches * 25);
}

double marginMmToInches(double mm) {
    return mm / 25;
}

} // namespace Units
