// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/PxLib.h"

#include <QString>
#include <QStringList>

#include <cstdio>

/// One pxlib document: the open .db file (and its .mb blob file), with pxlib's errors
/// collected so that a failing call raises Error naming the file. What pxlib would print
/// on standard error while it opens the file is taken in instead and told in notices().
class ParadoxDocument {
public:
    /// Opens an existing table; the header must have been checked before.
    ParadoxDocument(const QString& path, bool writable);
    /// Makes a new, empty non-indexed table (fields are handed to pxlib).
    ParadoxDocument(const QString& path, pxfield_t* fields, int count, int codePage);
    ~ParadoxDocument();
    ParadoxDocument(const ParadoxDocument&) = delete;
    ParadoxDocument& operator=(const ParadoxDocument&) = delete;

    pxdoc_t* get() const { return m_doc; }
    const QString& path() const { return m_path; }
    /// Raises Error with pxlib's message when result tells a failure (negative).
    void check(int result, const QString& what) const;
    /// Hands what pxlib wrote to the system (pxlib keeps a changed block in a cache of its
    /// own and writes through a buffered stream), so that each change reaches the file
    /// whole even when the program is killed after it.
    void flush() const;
    /// Raises Error when pxlib reported an error since the last call of this function.
    void checkReported(const QString& what) const;
    /// What pxlib found odd while opening the file, in Czech (faults it reads despite).
    const QStringList& notices() const { return m_notices; }
    /// Memory of pxlib's allocator (pxlib frees what it is given with it).
    void* allocate(size_t size) const;
    void release(void* memory) const;

private:
    static void onError(pxdoc_t* doc, int level, const char* message, void* data);

    QString m_path;
    pxdoc_t* m_doc = nullptr;
    FILE* m_file = nullptr;
    mutable QString m_error;
    QStringList m_notices;
};
