// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/ParadoxDocument.h"

#include "db/TableError.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {
void bootOnce() {
    static std::once_flag booted;
    std::call_once(booted, [] { PX_boot(); });
}

/// While it lives, what is written to the C library's standard error stream goes into a
/// buffer instead: pxlib prints some of its findings there rather than to its error
/// handler. One capture at a time.
class CapturedStderr {
public:
    CapturedStderr() : m_lock(mutex()) {
        std::fflush(stderr);
        m_stream = open_memstream(&m_buffer, &m_size);
        if (m_stream) {
            m_saved = stderr;
            stderr = m_stream;
        }
    }
    ~CapturedStderr() {
        if (m_stream) {
            stderr = m_saved;
            std::fclose(m_stream);
        }
        std::free(m_buffer);
    }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    /// The lines written so far.
    QStringList lines() {
        if (!m_stream)
            return {};
        std::fflush(m_stream);
        return QString::fromLocal8Bit(m_buffer, qsizetype(m_size)).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }

    std::lock_guard<std::mutex> m_lock;
    FILE* m_stream = nullptr;
    FILE* m_saved = nullptr;
    char* m_buffer = nullptr;
    size_t m_size = 0;
};

/// pxlib's printed findings in Czech; a line of another wording is kept behind a Czech lead.
QString noticeOf(const QString& line) {
    static const QRegularExpression count(
        QStringLiteral("records counted in blocks does not match .*\\((\\d+) != (\\d+)\\)"));
    static const QRegularExpression empty(
        QStringLiteral("Block with number (\\d+) has no records"));
    if (const auto m = count.match(line); m.hasMatch())
        return QStringLiteral("bloky obsahují %1 vět, hlavička uvádí %2; čte se %2")
            .arg(m.captured(1), m.captured(2));
    if (const auto m = empty.match(line); m.hasMatch())
        return QStringLiteral("blok č. %1 neobsahuje žádnou větu").arg(m.captured(1));
    return QStringLiteral("knihovna pxlib hlásí: ") + line.trimmed();
}
} // namespace

void ParadoxDocument::onError(pxdoc_t*, int level, const char* message, void* data) {
    if (level == PX_Warning)
        return;
    auto* self = static_cast<ParadoxDocument*>(data);
    self->m_error = QString::fromLocal8Bit(message).trimmed();
}

ParadoxDocument::ParadoxDocument(const QString& path, bool writable) : m_path(path) {
    bootOnce();
    m_file = std::fopen(QFile::encodeName(path).constData(), writable ? "r+b" : "rb");
    if (!m_file)
        throw TableError::cannotOpen(path, QString::fromLocal8Bit(std::strerror(errno)));
    m_doc = PX_new3(&ParadoxDocument::onError, nullptr, nullptr, nullptr, this);
    bool opened = false;
    if (m_doc) {
        CapturedStderr printed;
        opened = PX_open_fp(m_doc, m_file) >= 0;
        for (const QString& line : printed.lines())
            m_notices.append(noticeOf(line));
    }
    if (!opened) {
        QString reason = m_error.isEmpty() ? QStringLiteral("chyba knihovny pxlib") : m_error;
        if (!m_notices.isEmpty())
            reason += QStringLiteral("; ") + m_notices.join(QStringLiteral("; "));
        if (m_doc)
            PX_delete(m_doc);
        std::fclose(m_file);
        throw TableError::cannotOpen(path, reason);
    }
}

ParadoxDocument::ParadoxDocument(const QString& path, pxfield_t* fields, int count, int codePage)
    : m_path(path) {
    bootOnce();
    m_doc = PX_new3(&ParadoxDocument::onError, nullptr, nullptr, nullptr, this);
    if (!m_doc)
        throw TableError::cannotWrite(path, QStringLiteral("chyba knihovny pxlib"));
    if (PX_create_file(m_doc, fields, count, QFile::encodeName(path).constData(),
                       pxfFileTypNonIndexDB) < 0) {
        const QString reason = m_error;
        PX_delete(m_doc);
        throw TableError::cannotWrite(path, reason);
    }
    // The header exists once the file is made; the code page goes into it.
    PX_set_value(m_doc, "codepage", static_cast<float>(codePage));
}

ParadoxDocument::~ParadoxDocument() {
    if (m_doc) {
        PX_close(m_doc);
        PX_delete(m_doc);
    }
    if (m_file)
        std::fclose(m_file);
}

void ParadoxDocument::check(int result, const QString& what) const {
    if (result < 0) {
        const QString reason =
            m_error.isEmpty() ? what : what + QStringLiteral(" (") + m_error + u')';
        m_error.clear();
        throw TableError::cannotWrite(m_path, reason);
    }
}

void ParadoxDocument::flush() const {
    if (!m_file)
        return;
    const auto failed = [this] {
        return TableError::cannotWrite(m_path, QString::fromLocal8Bit(std::strerror(errno)));
    };
    // pxlib keeps the data block it last changed in a cache of its own (the record and the
    // block's count together) and writes it only when it moves to another block or closes
    // the file; it goes out here, where pxlib would put it.
    if (m_doc->curblockdirty == px_true && m_doc->curblock && m_doc->curblocknr > 0) {
        const pxhead_t* head = m_doc->px_head;
        const long blockSize = head->px_maxtablesize * 0x400L;
        const long at = head->px_headersize + (m_doc->curblocknr - 1) * blockSize;
        if (std::fseek(m_file, at, SEEK_SET) != 0 ||
            std::fwrite(m_doc->curblock, static_cast<size_t>(blockSize), 1, m_file) != 1)
            throw failed();
        m_doc->curblockdirty = px_false;
    }
    if (std::fflush(m_file) != 0)
        throw failed();
}

void ParadoxDocument::checkReported(const QString& what) const {
    if (m_error.isEmpty())
        return;
    const QString reason = what + QStringLiteral(" (") + m_error + u')';
    m_error.clear();
    throw TableError::damaged(m_path, reason);
}

void* ParadoxDocument::allocate(size_t size) const {
    return m_doc->malloc(m_doc, size, "datoskop");
}

void ParadoxDocument::release(void* memory) const {
    if (memory)
        m_doc->free(m_doc, memory);
}
