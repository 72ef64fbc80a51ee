// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/OdhadPrubehu.h"

#include "db/sql/FieldText.h"

#include <QDateTime>
#include <QTime>

#include <algorithm>

namespace {
constexpr qint64 MsZaSekundu = 1000;
constexpr qint64 MsZaDen = 24 * 60 * 60 * MsZaSekundu;
} // namespace

void OdhadPrubehu::Zacni(qint64 pozice, qint64 pocet) {
    m_maximum = std::max<qint64>(pocet, 0);
    // The maximum has to be settled first: std::clamp needs an upper bound that is not below 0.
    m_pozice = std::clamp<qint64>(pozice, 0, m_maximum);
    m_zacato = false;
}

void OdhadPrubehu::Krok(qint64 tedMs) {
    m_pozice = std::min(m_pozice + 1, m_maximum);
    // The first step sets both times to the same moment, so the first labels come a second later
    // at the earliest.
    if (!m_zacato) {
        m_zacato = true;
        m_start = tedMs;
        m_posledni = tedMs;
    }
}

int OdhadPrubehu::procenta() const {
    // The division rounds down, so 2 of 3 gives 66 and 100 appears only at the full count; a count
    // of 0 gives 0 instead of dividing by zero.
    return m_maximum > 0 ? static_cast<int>(m_pozice * 100 / m_maximum) : 0;
}

std::optional<OdhadPrubehu::Popisky> OdhadPrubehu::Odhad(qint64 tedMs, const QLocale& locale) {
    if (!m_zacato || m_pozice <= 0 || tedMs - m_posledni < MsZaSekundu)
        return std::nullopt;
    m_posledni = tedMs;
    // With 50 of 200 steps done after 10000 ms, a step takes 200 ms, the total is 40000 ms and
    // 30000 ms remain.
    const double naKrok = static_cast<double>(tedMs - m_start) / static_cast<double>(m_pozice);
    const auto celkem = static_cast<qint64>(naKrok * static_cast<double>(m_maximum));
    const auto zbyva = static_cast<qint64>(naKrok * static_cast<double>(m_maximum - m_pozice));
    const QTime konec = QDateTime::fromMSecsSinceEpoch(m_start + celkem).time();
    return Popisky{QStringLiteral("Čas celkem (odhadem): ") + CasDne(celkem, locale),
                   QStringLiteral("Zbývá (odhadem): ") + CasDne(zbyva, locale),
                   QStringLiteral("Očekávaný konec: ") + FieldText::time(konec, locale)};
}

QString OdhadPrubehu::CasDne(qint64 ms, const QLocale& locale) {
    // The second remainder brings negative spans into the day as well: -1000 becomes 86399000. The
    // result stays below 86400000 and so fits an int.
    const qint64 denni = ((ms % MsZaDen) + MsZaDen) % MsZaDen;
    return FieldText::time(QTime::fromMSecsSinceStartOfDay(static_cast<int>(denni)), locale);
}
