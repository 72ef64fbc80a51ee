// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RegionalFormats.h"

namespace RegionalFormats {

QLocale forSystem(const QLocale& system) {
    // Qt reports "C", "POSIX", "C.UTF-8" and an unset LANG alike as the C locale.
    if (system.language() == QLocale::C)
        return QLocale(QLocale::Czech, QLocale::CzechRepublic);
    return system;
}

void apply() {
    QLocale::setDefault(forSystem(QLocale::system()));
}

} // namespace RegionalFormats
