// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

/// The gauge and the time estimates of the report progress: the position moves one step
/// at a time up to the count; from the second step on, the elapsed time per step gives the
/// total and remaining time and the expected end, offered at most once a second. Times are
/// milliseconds since the epoch, so a step costs no clock conversion.
class OdhadPrubehu {
public:
    /// The three estimate labels, written out.
    struct Popisky {
        QString celkem; ///< "Čas celkem (odhadem): " and the total time
        QString zbyva;  ///< "Zbývá (odhadem): " and the remaining time
        QString konec;  ///< "Očekávaný konec: " and the time of the expected end
    };

    /// Sets the position and the count (a negative count counts as 0); not started.
    void Zacni(qint64 pozice, qint64 pocet);
    /// One step: the position grows (up to the count); the first step starts the clock.
    void Krok(qint64 tedMs);
    qint64 pozice() const { return m_pozice; }
    qint64 maximum() const { return m_maximum; }
    /// The share done in percent.
    int procenta() const;

    /// The labels when a second or more has gone since the start or the last labels; then
    /// that time counts as the last update. Nothing before the clock started.
    std::optional<Popisky> Odhad(qint64 tedMs, const QLocale& locale = QLocale());

    /// A span of milliseconds as a time of day (wraps at 24 hours) in the long time format.
    static QString CasDne(qint64 ms, const QLocale& locale = QLocale());

private:
    qint64 m_pozice = 0;
    qint64 m_maximum = 0;
    bool m_zacato = false;
    qint64 m_start = 0;
    qint64 m_posledni = 0;
};
