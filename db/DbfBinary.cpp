// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/DbfBinary.h"

#include <QTimeZone>
#include <QtEndian>

#include <bit>
#include <cmath>

namespace {
// Julian day of 31 December of year 0: dBASE 7 counts 1 January 1 as day 1.
constexpr qint64 DBase7DayZero = 1721425;
constexpr qint64 DayMs = 86400000;

// ms must lie within one day, 0 to 86399999, because QTime cannot hold 24:00; both readers bring
// it into that range before calling.
QDateTime wallClock(QDate date, qint64 ms) {
    // Stored date-times have no zone: kept as UTC so no local-time rule can move them.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
}
} // namespace

// Flipping the top bit undoes the sortable form: 80 00 00 01 reads as 1 and 7F FF FF FF as -1. The
// view must hold at least four bytes, as its size is not checked.
qint32 DbfBinary::readSortableInt(QByteArrayView bytes) {
    return static_cast<qint32>(qFromBigEndian<quint32>(bytes.data()) ^ 0x80000000u);
}

void DbfBinary::writeSortableInt(char* out, qint32 value) {
    qToBigEndian<quint32>(static_cast<quint32>(value) ^ 0x80000000u, out);
}

// A set top bit marks a positive, so clearing it restores the number. A clear one marks a
// negative: -1.0 is stored as 40 0F FF FF FF FF FF FF when fully inverted, but as 3F F0 followed
// by zeros when only the sign was flipped, which signOnly selects.
double DbfBinary::readSortableDouble(QByteArrayView bytes, bool signOnly) {
    quint64 bits = qFromBigEndian<quint64>(bytes.data());
    if (bits & 0x8000000000000000ull)
        bits &= ~0x8000000000000000ull;
    else if (signOnly)
        bits |= 0x8000000000000000ull;
    else
        bits = ~bits;
    return std::bit_cast<double>(bits);
}

void DbfBinary::writeSortableDouble(char* out, double value) {
    quint64 bits = std::bit_cast<quint64>(value);
    bits = (bits & 0x8000000000000000ull) ? ~bits : bits | 0x8000000000000000ull;
    qToBigEndian<quint64>(bits, out);
}

std::optional<QDateTime> DbfBinary::readFoxDateTime(QByteArrayView bytes) {
    const qint32 day = qFromLittleEndian<qint32>(bytes.data());
    const qint32 ms = qFromLittleEndian<qint32>(bytes.data() + 4);
    const QDate date = QDate::fromJulianDay(day);
    // Day 0 is the stored NULL, so it gives nothing, as do times outside one day.
    if (day <= 0 || !date.isValid() || ms < 0 || ms >= DayMs)
        return std::nullopt;
    // FoxPro keeps whole seconds but stores them a millisecond off now and then.
    const qint64 seconds = (ms + 500) / 1000 * 1000;
    // Rounding can reach midnight: 86399600 ms becomes 86400000, which is 00:00 of the next day.
    return seconds >= DayMs ? wallClock(date.addDays(1), seconds - DayMs)
                            : wallClock(date, seconds);
}

void DbfBinary::writeFoxDateTime(char* out, const QDateTime& value) {
    qToLittleEndian<qint32>(static_cast<qint32>(value.date().toJulianDay()), out);
    qToLittleEndian<qint32>(value.time().msecsSinceStartOfDay(), out + 4);
}

std::optional<QDateTime> DbfBinary::readDBase7Timestamp(QByteArrayView bytes) {
    const double ms = std::bit_cast<double>(qFromBigEndian<quint64>(bytes.data()));
    // Day 1 starts at DayMs, so smaller values, a zeroed field included, are no date. The upper
    // limit keeps llround within qint64.
    if (!std::isfinite(ms) || ms < DayMs || ms > 4e17)
        return std::nullopt;
    const qint64 whole = static_cast<qint64>(std::llround(ms));
    // A value of exactly 86400000 gives Julian day 1721426, which is 1 January 1.
    const QDate date = QDate::fromJulianDay(DBase7DayZero + whole / DayMs);
    if (!date.isValid())
        return std::nullopt;
    return wallClock(date, whole % DayMs);
}

void DbfBinary::writeDBase7Timestamp(char* out, const QDateTime& value) {
    // The sum is made in whole milliseconds and turned into a double only at the end, so no
    // fraction of a day gets rounded.
    const double ms = static_cast<double>((value.date().toJulianDay() - DBase7DayZero) * DayMs +
                                          value.time().msecsSinceStartOfDay());
    qToBigEndian<quint64>(std::bit_cast<quint64>(ms), out);
}
