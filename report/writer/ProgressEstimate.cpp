// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/ProgressEstimate.h"

#include "db/sql/FieldText.h"

#include <QDateTime>
#include <QTime>

#include <algorithm>

namespace {
constexpr qint64 MsPerSecond = 1000;
constexpr qint64 MsPerDay = 24 * 60 * 60 * MsPerSecond;
} // namespace

void ProgressEstimate::start(qint64 position, qint64 count) {
    // A negative count becomes 0 before it serves as the upper bound below, since std::clamp must
    // not get bounds in reverse order.
    m_maximum = std::max<qint64>(count, 0);
    m_position = std::clamp<qint64>(position, 0, m_maximum);
    m_started = false;
}

void ProgressEstimate::step(qint64 nowMs) {
    // Steps beyond the count leave the position at the maximum, so the percentage stays within 100
    // and the remaining time cannot turn negative through the position.
    m_position = std::min(m_position + 1, m_maximum);
    if (!m_started) {
        m_started = true;
        m_start = nowMs;
        m_lastUpdate = nowMs;
    }
}

int ProgressEstimate::percent() const {
    // Multiplying before dividing keeps the fraction: 1 of 8 gives 100 / 8 = 12, while 1 / 8 would
    // already be 0.
    return m_maximum > 0 ? static_cast<int>(m_position * 100 / m_maximum) : 0;
}

std::optional<ProgressEstimate::Labels> ProgressEstimate::labels(qint64 nowMs,
                                                                 const QLocale& locale) {
    // The position check also guards the division below: with a count of 0 the position stays 0
    // even after steps.
    if (!m_started || m_position <= 0 || nowMs - m_lastUpdate < MsPerSecond)
        return std::nullopt;
    // Only a call that returns labels moves this time, so calls that come too early do not push
    // the next update back.
    m_lastUpdate = nowMs;
    const double perStep = static_cast<double>(nowMs - m_start) / static_cast<double>(m_position);
    const auto total = static_cast<qint64>(perStep * static_cast<double>(m_maximum));
    const auto remaining =
        static_cast<qint64>(perStep * static_cast<double>(m_maximum - m_position));
    // The end is the start plus the estimated total, turned into local time; only the time of day
    // is kept, so an end on a later day looks the same.
    const QTime end = QDateTime::fromMSecsSinceEpoch(m_start + total).time();
    return Labels{QStringLiteral("Čas celkem (odhadem): ") + timeOfDay(total, locale),
                  QStringLiteral("Zbývá (odhadem): ") + timeOfDay(remaining, locale),
                  QStringLiteral("Očekávaný konec: ") + FieldText::time(end, locale)};
}

QString ProgressEstimate::timeOfDay(qint64 ms, const QLocale& locale) {
    // A span of 25 hours, 90000000 ms, becomes 3600000, one hour past midnight. Adding a day
    // before the second remainder keeps negative spans in range for QTime.
    const qint64 ofDay = ((ms % MsPerDay) + MsPerDay) % MsPerDay;
    return FieldText::time(QTime::fromMSecsSinceStartOfDay(static_cast<int>(ofDay)), locale);
}
