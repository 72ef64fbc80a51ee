// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged copies of real tables and their memo and blob files: each opens and reads, or is
// refused with an error naming its file; never a crash or a hang. The small damaged files
// in tests/data/damaged are the inputs that once hung or crashed.
#include "db/ParadoxHeader.h"
#include "db/SiblingFile.h"
#include "tests/db/TableTestSupport.h"

#include <QtEndian>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

using namespace TableTest;

namespace {

/// Aborts the test program, naming the input, when one input takes too long: a hang shows
/// as a failure of its own rather than as the whole suite's time-out.
class Watchdog {
public:
    // The thread starts here and runs watch() until the destructor ends it.
    Watchdog() : m_thread([this] { watch(); }) {}
    // The lock is released before the join: watch() needs the mutex to wake up and see m_done, so
    // joining with it held would wait forever.
    ~Watchdog() {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    // Names the next input and gives it 60 seconds from now. The steady clock keeps a change of
    // the system time from firing the deadline early or late.
    void start(const QString& what) {
        const std::lock_guard lock(m_mutex);
        m_what = what;
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        m_armed = true;
        m_wake.notify_all();
    }
    // Disarming is enough: watch() ignores an old deadline until start() sets a new one.
    void stop() {
        const std::lock_guard lock(m_mutex);
        m_armed = false;
    }

private:
    // Holds the mutex except while waiting. It looks again at least about every 200 ms, so a hang
    // is reported shortly after its 60 seconds are over.
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            if (m_armed && std::chrono::steady_clock::now() >= m_deadline) {
                std::fprintf(stderr, "HANG: %s\n", qPrintable(m_what));
                // A thread stuck in a reader cannot be stopped from outside, so the whole process
                // ends, after the input has been named.
                std::abort();
            }
            // Waiting without a condition is fine here, as the loop checks both flags again after
            // any wake-up.
            m_wake.wait_for(lock, std::chrono::milliseconds(200));
        }
    }

    // Guards the flags, the name and the deadline, which the test's thread and the watching thread
    // share.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_armed = false;
    QString m_what;
    std::chrono::steady_clock::time_point m_deadline;
    // Declared last so that it is constructed last: the thread uses the members above as soon as
    // it starts.
    std::thread m_thread;
};

/// Opens a table and reads every value of its first rows. Returns the refusal's message, or
/// an empty string when everything read.
QString readWhole(const QString& path) {
    try {
        const auto table = openTableFile(path);
        // The limit matters with damaged headers: a record count set to 0x7FFFFFFF must not turn
        // into two billion reads.
        for (qint64 row = 0; row < std::min<qint64>(table->recordCount(), 300); ++row)
            for (int f = 0; f < table->fields().size(); ++f) {
                // The results are dropped; what counts is that reading them ends, with or without
                // an Error.
                table->value(row, f);
                table->amount(row, f);
            }
        table->problems();
    } catch (const Error& e) {
        return e.message().isEmpty() ? QStringLiteral("(empty message)") : e.message();
    }
    return {};
}

/// One damaged copy: what was done, and to which file.
struct Damage {
    // Goes into the watchdog's line and the failure message, so it should be enough to repeat the
    // damage.
    QString what;
    // Chooses whether apply gets the bytes of the memo or blob file or those of the table.
    bool toCompanion = false;
    std::function<void(QByteArray&)> apply;
};

// Writes a little-endian value, or nothing when it would pass the end: at 5 in 6 bytes, 5 + 2 > 6
// leaves the bytes alone.
void putU16(QByteArray& b, qsizetype at, quint16 v) {
    if (at + 2 <= b.size())
        qToLittleEndian(v, b.data() + at);
}
void putU32(QByteArray& b, qsizetype at, quint32 v) {
    if (at + 4 <= b.size())
        qToLittleEndian(v, b.data() + at);
}

/// The header fields of each format set to values at and past their limits.
QList<Damage> headerExtremes(bool paradox, const QByteArray& table) {
    QList<Damage> list;
    // The inner lambda copies at and v, because the damage is applied long after this loop has
    // ended.
    const auto u16Field = [&](const char* name, qsizetype at, std::initializer_list<quint16> vs) {
        for (quint16 v : vs)
            list.append({QStringLiteral("%1 = %2").arg(QString::fromLatin1(name)).arg(v), false,
                         [at, v](QByteArray& b) { putU16(b, at, v); }});
    };
    const auto u32Field = [&](const char* name, qsizetype at, std::initializer_list<quint32> vs) {
        for (quint32 v : vs)
            list.append({QStringLiteral("%1 = %2").arg(QString::fromLatin1(name)).arg(v), false,
                         [at, v](QByteArray& b) { putU32(b, at, v); }});
    };
    if (!paradox) {
        // 0x7FFFFFFF is the largest signed count, and 0xFFFFFFFF becomes -1 when read as signed.
        u32Field("record count", 4, {0, 1, 0x7FFFFFFF, 0xFFFFFFFF});
        // The fixed part of the header takes 32 bytes, so 32 and 33 leave no room for a field
        // description.
        u16Field("header length", 8, {0, 1, 32, 33, 0xFFFF});
        u16Field("record length", 10, {0, 1, 2, 0xFFFF});
        // Field descriptions are 32 bytes each and follow the first 32 bytes. The bound of 128
        // gives at most three, at 32, 64 and 96, and the table's size keeps the writes below
        // inside the array.
        for (qsizetype at = 32; at + 32 <= std::min<qsizetype>(table.size(), 32 * 4); at += 32) {
            list.append({QStringLiteral("field at %1 of length 0").arg(at), false,
                         [at](QByteArray& b) { b[at + 16] = 0; }});
            list.append({QStringLiteral("field at %1 of length 255").arg(at), false,
                         [at](QByteArray& b) { b[at + 16] = char(255); }});
            // Turns an ordinary field into a memo field, so its contents are taken for a reference
            // into a memo file that may not exist.
            list.append({QStringLiteral("field at %1 of type M").arg(at), false,
                         [at](QByteArray& b) { b[at + 11] = 'M'; }});
        }
        return list;
    }
    u16Field("record size", 0, {0, 1, 0xFFFF});
    u16Field("header size", 2, {0, 0x58, 0xFFFF});
    // Byte 5 counts kilobytes: 64 * 1024 = 65536, one more than 16 bits can hold.
    list.append({QStringLiteral("block size 64 KB"), false, [](QByteArray& b) { b[5] = 64; }});
    u32Field("records", 6, {0, 0x7FFFFFFF, 0xFFFFFFFF});
    u16Field("file blocks", 0x0C, {0, 1, 0xFFFF});
    u16Field("first block", 0x0E, {0, 2, 0xFFFF});
    u16Field("last block", 0x10, {0, 0xFFFF});
    u16Field("fields", 0x21, {0, 1, 0xFFFF});
    // Flips one bit in each of four neighbouring bytes, one byte per copy, so each copy surely
    // differs from the original.
    for (int at = 0x25; at < 0x29; ++at)
        list.append({QStringLiteral("encryption byte %1").arg(at, 0, 16), false,
                     [at](QByteArray& b) { b[at] = char(b[at] ^ 0x10); }});
    u32Field("second encryption word", 0x5C, {1});
    // Sizes come from the undamaged table, so the links changed below are those of real blocks.
    const int headerSize = qFromLittleEndian<quint16>(table.constData() + 2);
    // Through unsigned char, as a plain char may be negative.
    const int blockSize = static_cast<unsigned char>(table[5]) * 1024;
    const int blocks = qFromLittleEndian<quint16>(table.constData() + 0x0C);
    for (int block = 1; block <= std::min(blocks, 3); ++block) {
        // Blocks count from 1 and follow the header: with a header and blocks of 2048 bytes, block
        // 2 starts at 4096.
        const qsizetype at = headerSize + qsizetype(block - 1) * blockSize;
        // The first two bytes of a block link to the next one, so this makes a chain that has no
        // end.
        list.append({QStringLiteral("block %1 points to itself").arg(block), false,
                     [at, block](QByteArray& b) { putU16(b, at, quint16(block)); }});
        // A longer loop, which a check for a block pointing to itself would miss. For block 1 both
        // damages are the same.
        list.append({QStringLiteral("block %1 points back to the first").arg(block), false,
                     [at](QByteArray& b) { putU16(b, at, 1); }});
        // The largest signed value, the smallest (-32768) and -1, to try the signed reading of the
        // last offset.
        for (quint16 last : {quint16(0x7FFF), quint16(0x8000), quint16(0xFFFF)})
            list.append({QStringLiteral("block %1 last offset %2").arg(block).arg(last), false,
                         [at, last](QByteArray& b) { putU16(b, at + 4, last); }});
    }
    return list;
}

/// The memo or blob file's header set to extremes.
QList<Damage> companionExtremes(const QString& extension) {
    QList<Damage> list;
    // Sets toCompanion for all damages of this function.
    const auto put = [&](const QString& what, std::function<void(QByteArray&)> f) {
        list.append({what, true, std::move(f)});
    };
    put(QStringLiteral("memo cut to its header"), [](QByteArray& b) { b.truncate(8); });
    put(QStringLiteral("memo empty"), [](QByteArray& b) { b.clear(); });
    // Compared without case, since the suffix comes from a real file name. An .mb file gets just
    // the damages common to all kinds.
    if (extension.compare(QLatin1String("fpt"), Qt::CaseInsensitive) == 0) {
        // The block size of an .fpt is big-endian at byte 6, unlike the little-endian one at byte
        // 20 of a .dbt. Zero tempts a reader to divide by it or to stand still.
        for (quint16 size : {quint16(0), quint16(1), quint16(0xFFFF)})
            put(QStringLiteral("fpt block size %1").arg(size), [size](QByteArray& b) {
                if (b.size() >= 8)
                    qToBigEndian(size, b.data() + 6);
            });
    } else if (extension.compare(QLatin1String("dbt"), Qt::CaseInsensitive) == 0) {
        for (quint16 size : {quint16(0), quint16(1), quint16(0xFFFF)})
            put(QStringLiteral("dbt block size %1").arg(size),
                [size](QByteArray& b) { putU16(b, 20, size); });
    }
    // Every memo block claims the longest length.
    put(QStringLiteral("memo lengths at their limit"), [](QByteArray& b) {
        // Steps of 64 hit the start of any block whose size is a multiple of 64, such as 512. All
        // bits are set, so the value is the same in either byte order.
        for (qsizetype at = 0; at + 8 <= b.size(); at += 64)
            putU32(b, at + 4, 0xFFFFFFFF);
    });
    return list;
}

/// Random byte flips (most in the header and first blocks) and cuts.
QList<Damage> randomDamage(std::mt19937& random, qsizetype tableSize, qsizetype companionSize,
                           int count) {
    QList<Damage> list;
    for (int i = 0; i < count; ++i) {
        // About a third of the damages go to the companion when there is one with any bytes.
        const bool companion = companionSize > 0 && random() % 3 == 0;
        const qsizetype size = companion ? companionSize : tableSize;
        // An empty file has nothing to damage, and the remainders below would divide by zero. The
        // list can therefore be shorter than count.
        if (size == 0)
            continue;
        const qsizetype near = std::min<qsizetype>(size, 4096);
        if (random() % 4 == 0) {
            // From 0 to size - 1, so a cut removes at least one byte.
            const qsizetype cut = qsizetype(random() % quint64(size));
            list.append({QStringLiteral("%1 cut to %2").arg(companion ? "memo" : "table").arg(cut),
                         companion, [cut](QByteArray& b) { b.truncate(cut); }});
            continue;
        }
        const int flips = 1 + int(random() % 4);
        std::vector<std::pair<qsizetype, char>> changes;
        QString what = QStringLiteral("%1 bytes").arg(companion ? "memo" : "table");
        for (int f = 0; f < flips; ++f) {
            // About half the draws are limited to the first 4096 bytes, where the structure is;
            // the rest range over the whole file.
            const qsizetype at = qsizetype(random() % quint64(random() % 2 ? near : size));
            // From 1 to 255: XOR with 0 would change nothing.
            const char x = char(1 + random() % 255);
            changes.emplace_back(at, x);
            // Position and XOR value are enough to repeat the flip by hand. The cast prints 0 to
            // 255 instead of negative numbers.
            what += QStringLiteral(" %1^%2").arg(at).arg(int(static_cast<unsigned char>(x)));
        }
        list.append({what, companion, [changes](QByteArray& b) {
                         for (const auto& [at, x] : changes)
                             if (at < b.size())
                                 b[at] = char(b[at] ^ x);
                     }});
    }
    return list;
}

// A pair that has to be copied together. The strings are opened as they stand, so they hold paths.
struct Original {
    QString table;     ///< corpus name
    QString companion; ///< corpus name of its memo or blob file, or empty
};

QList<Original> corpusTables() {
    QList<Original> list;
    for (const char* folder : {"dbf", "paradox"}) {
        const QDir dir(TestFiles::corpus() + QLatin1Char('/') + QLatin1String(folder));
        const QStringList patterns = QString::fromLatin1(folder) == QLatin1String("dbf")
                                         ? QStringList{"*.dbf", "*.DBF"}
                                         : QStringList{"*.db", "*.DB"};
        // Sorted by name because all tables share one random generator: the order decides which
        // damage a table gets.
        for (const QString& name : dir.entryList(patterns, QDir::Files, QDir::Name)) {
            if (QFileInfo(dir.filePath(name)).size() > 256 * 1024)
                continue; // large tables add time, not cases
            QString companion;
            // When several companions exist, the last one found in this order is taken.
            for (const char* ext : {"dbt", "fpt", "mb"}) {
                const QString found = findSiblingFile(dir.filePath(name), QString::fromLatin1(ext));
                if (!found.isEmpty())
                    companion = found;
            }
            list.append({dir.filePath(name), companion});
        }
    }
    return list;
}

TEST(MutatedTables, OpenOrAreRefusedByNameWithinTime) {
    SKIP_WITHOUT_CORPUS();
    // A fixed seed, so a failure comes back when the same program runs over the same corpus.
    std::mt19937 random(20260101);
    Watchdog watchdog;
    const QString dir = TestEnvironment::freshDir("mutated");
    int runs = 0;
    for (const Original& original : corpusTables()) {
        const QByteArray table = readAll(original.table);
        const QByteArray companion =
            original.companion.isEmpty() ? QByteArray() : readAll(original.companion);
        // The format is judged from the bytes, not from the file's extension.
        const bool paradox = ParadoxHeader::looksLikeParadox(table);
        QList<Damage> damages = headerExtremes(paradox, table);
        if (!original.companion.isEmpty())
            damages += companionExtremes(QFileInfo(original.companion).suffix());
        damages += randomDamage(random, table.size(), companion.size(), 40);
        // The copy keeps the original's names: the reader finds its companion by them.
        const QString path = QDir(dir).filePath(QFileInfo(original.table).fileName());
        const QString companionPath =
            original.companion.isEmpty()
                ? QString()
                : QDir(dir).filePath(QFileInfo(original.companion).fileName());
        for (const Damage& damage : damages) {
            // Fresh copies for each damage, so damages do not add up and a failure has one cause.
            QByteArray t = table;
            QByteArray c = companion;
            damage.apply(damage.toCompanion ? c : t);
            // Both files are written each time, which also undoes the previous damage to the other
            // one.
            writeAll(path, t);
            if (!companionPath.isEmpty())
                writeAll(companionPath, c);
            const QString what = QFileInfo(path).fileName() + QStringLiteral(": ") + damage.what;
            // Armed around the reading alone; preparing the files does not use up its time.
            watchdog.start(what);
            const QString refusal = readWhole(path);
            watchdog.stop();
            ++runs;
            if (!refusal.isEmpty()) {
                // A copy that still opens is fine. A refusal has to name the table or its
                // companion, so that the user knows which file is bad.
                EXPECT_TRUE(refusal.contains(QFileInfo(path).fileName()) ||
                            (!companionPath.isEmpty() &&
                             refusal.contains(QFileInfo(companionPath).fileName())))
                    << qPrintable(what) << ": " << qPrintable(refusal);
            }
        }
        // Removed so that a later table with the same base name cannot pick up this one's
        // companion.
        QFile::remove(path);
        if (!companionPath.isEmpty())
            QFile::remove(companionPath);
    }
    // Guards against a corpus that is nearly empty, with which the loop would pass without testing
    // much. A .dbf of three or more fields and no memo gives 13 + 9 + 40 = 62 runs.
    EXPECT_GT(runs, 1000);
}

TEST(DamagedFiles, AreRefusedByName) {
    struct Case {
        const char* file;
        const char* fault;
    };
    // The second string is a piece of the expected Czech message, so a refusal for some other
    // reason fails.
    const Case cases[] = {
        {"paradox-block-loop.db", "zacyklil"},
        {"paradox-encryption-byte.db", "šifrovací slovo"},
    };
    Watchdog watchdog;
    for (const Case& c : cases) {
        const QString path =
            TestFiles::data(QStringLiteral("damaged/") + QString::fromUtf8(c.file));
        watchdog.start(path);
        // Should the file open after all, the message is empty and both checks below fail.
        const QString message = readWhole(path);
        watchdog.stop();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.file))) << qPrintable(message);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.fault))) << qPrintable(message);
    }
}

} // namespace
