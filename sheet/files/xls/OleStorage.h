// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

struct _GsfOutput;

/// The OLE2 compound file around a workbook stream, through libgsf.
namespace OleStorage {

/// The one stream of an OLE2 file being written: bytes reach the container as they come,
/// so a long stream is never held in memory whole.
class StreamWriter {
public:
    /// Appends bytes at the end of the stream. A failed write (a full disk) raises
    /// SheetFileError with the system's reason.
    void append(const char* data, qsizetype size);
    void append(const QByteArray& bytes) { append(bytes.constData(), bytes.size()); }
    /// Overwrites bytes written before: [offset, offset + 4) must lie inside the stream.
    void overwriteU32(qint64 offset, uint32_t value);
    /// The stream's length so far.
    qint64 size() const { return m_size; }

private:
    friend class Container;
    StreamWriter(_GsfOutput* stream, _GsfOutput* sink, QString target)
        : m_stream(stream), m_sink(sink), m_target(std::move(target)) {}
    void check(bool written);

    _GsfOutput* m_stream;
    _GsfOutput* m_sink;
    QString m_target; ///< the file a failed write names; empty for an image in memory
    qint64 m_size = 0;
};

/// Writes the content of the one stream, appending to it in order.
using StreamContent = std::function<void(StreamWriter&)>;

/// An OLE2 file image holding one stream of the given name.
QByteArray build(const QString& streamName, const StreamContent& content);
/// Writes an OLE2 file holding one stream straight to disk as the content comes, into a
/// temporary file beside `path` that then replaces it: written whole or not at all (what
/// the content raises leaves the old file as it was). Failures raise SheetFileError naming
/// the file.
void save(const QString& path, const QString& streamName, const StreamContent& content);

/// The workbook stream ("Workbook", or "Book" of older writers, any letter case) of an OLE2
/// file image. Throws SheetFileError saying why when the image is not a readable OLE2 file
/// or holds no workbook (an encrypted .xlsx package is reported as encrypted).
QByteArray readWorkbookStream(const QByteArray& image);

/// True when the bytes begin with the OLE2 signature.
bool isOle(const QByteArray& bytes);
} // namespace OleStorage
