// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Version.h"

namespace Version {

// Builds the --version text from the program's name, the number that the build sets in
// DATOSKOP_VERSION, which must be a string literal, and a Czech licence notice.
QString number() {
    return QStringLiteral(DATOSKOP_VERSION);
}

// The text ends with a line break of its own.
QString text(const QString& program) {
    return program + QLatin1Char(' ') + number() +
           QStringLiteral(
               "\nLicence GPL-3.0-or-later: GNU General Public License verze 3 nebo (podle vaší "
               "volby) kterákoli pozdější verze <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
               "Toto je svobodný software: smíte jej měnit a dále šířit. Není na něj poskytována "
               "žádná záruka v rozsahu, jaký připouští zákon.\n");
}

} // namespace Version
