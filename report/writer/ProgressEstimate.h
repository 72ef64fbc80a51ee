// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

/// The gauge and the time estimates of the report progress: the position moves one step
/// at a time up to the count; from the second step on, the elapsed time per step gives the
/// total and remaining time and the expected end, offered at most once a second. Times are
/// milliseconds since the epoch, so a step costs no clock conversion.
class ProgressEstimate {
public:
    /// The three estimate labels, written out.
    struct Labels {
        QString total;     ///< "Čas celkem (odhadem): " and the total time
        QString remaining; ///< "Zbývá (odhadem): " and the remaining time
        QString end;       ///< "Očekávaný konec: " and the time of the expected end
    };

    /// Sets the position and the count (a negative count counts as 0); not started.
    void start(qint64 position, qint64 count);
    /// One step: the position grows (up to the count); the first step starts the clock.
    void step(qint64 nowMs);
    qint64 position() const { return m_position; }
    qint64 maximum() const { return m_maximum; }
    /// The share done in percent.
    int percent() const;

    /// The labels when a second or more has gone since the start or the last labels; then
    /// that time counts as the last update. Nothing before the clock started.
    std::optional<Labels> labels(qint64 nowMs, const QLocale& locale = QLocale());

    /// A span of milliseconds as a time of day (wraps at 24 hours) in the long time format.
    static QString timeOfDay(qint64 ms, const QLocale& locale = QLocale());

private:
    qint64 m_position = 0;
    qint64 m_maximum = 0;
    bool m_started = false;
    qint64 m_start = 0;
    qint64 m_lastUpdate = 0;
};
