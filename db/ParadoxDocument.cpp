// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/ParadoxDocument.h"

#include "db/TableError.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {
void bootOnce() {
    static std::once_flag booted;
    std::call_once(booted, [] { PX_boot(); });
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
    if (!m_doc || PX_open_fp(m_doc, m_file) < 0) {
        const QString reason = m_error.isEmpty() ? QStringLiteral("chyba knihovny pxlib") : m_error;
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
