// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/OleStorage.h"

#include "sheet/files/SheetFileError.h"
#include "support/FileModes.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <mutex>

namespace {

void initGsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // A damaged container makes libgsf print assertion messages on its way to failing;
        // the failure itself reaches the caller as an error naming the file.
        g_log_set_handler(
            "libgsf:msole", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
            [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
}

/// Owns one GObject reference.
template <typename T> class GRef {
public:
    explicit GRef(T* object) : m_object(object) {}
    ~GRef() {
        if (m_object)
            g_object_unref(m_object);
    }
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object;
};

const char OleMagic[8] = {char(0xD0), char(0xCF), 0x11, char(0xE0),
                          char(0xA1), char(0xB1), 0x1A, char(0xE1)};

SheetFileError unreadable(const QString& why) {
    return SheetFileError(why);
}

/// The bytes of a stream of the container; its size is checked against the file's.
QByteArray readStream(GsfInfile* ole, int index, qsizetype imageSize) {
    GRef<GsfInput> child(gsf_infile_child_by_index(ole, index));
    if (!child)
        throw unreadable(QStringLiteral("poškozený soubor OLE2"));
    const gsf_off_t size = gsf_input_size(child.get());
    if (size < 0 || size > imageSize * 2 + 65536)
        throw unreadable(QStringLiteral("poškozený soubor OLE2"));
    QByteArray stream(qsizetype(size), '\0');
    if (size > 0 &&
        !gsf_input_read(child.get(), size_t(size), reinterpret_cast<guint8*>(stream.data())))
        throw unreadable(QStringLiteral("poškozený soubor OLE2"));
    return stream;
}

/// Whether the root entry of the container's directory has a sibling. The format allows it
/// none; libgsf takes such a sibling for a second root and loses the first one's memory, so
/// a root with siblings is refused as damage before libgsf sees it. A header too broken to
/// find the root is left to libgsf, which refuses it.
bool rootHasSiblings(const QByteArray& image) {
    constexpr quint32 NoStream = 0xFFFFFFFF;
    if (image.size() < 512)
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(image.constData());
    const quint16 shift = qFromLittleEndian<quint16>(bytes + 0x1E);
    if (shift < 7 || shift > 16)
        return false;
    const quint64 root = (quint64(qFromLittleEndian<quint32>(bytes + 0x30)) + 1) << shift;
    if (root + 128 > quint64(image.size()))
        return false;
    return qFromLittleEndian<quint32>(bytes + root + 0x44) != NoStream ||
           qFromLittleEndian<quint32>(bytes + root + 0x48) != NoStream;
}

} // namespace

bool OleStorage::isOle(const QByteArray& bytes) {
    return bytes.startsWith(QByteArray::fromRawData(OleMagic, 8));
}

namespace OleStorage {

/// The container around one stream, written into a sink as the stream comes. Closing it
/// writes the directory and allocation tables after the stream; one never closed (the
/// content raised) is closed on destruction, for its sink to be dropped.
class Container {
public:
    Container(GsfOutput* sink, const QString& streamName, const QString& target)
        : m_ole(gsf_outfile_msole_new(sink)),
          m_stream(gsf_outfile_new_child(m_ole.get(), streamName.toUtf8().constData(), FALSE)),
          m_writer(m_stream.get(), sink, target) {
        if (!m_stream)
            m_writer.check(false);
    }
    ~Container() {
        if (!m_closed)
            close();
    }
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    StreamWriter& stream() { return m_writer; }
    /// Finishes the file; false when any write failed.
    bool close() {
        m_closed = true;
        bool ok = gsf_output_close(m_stream.get());
        ok = gsf_output_close(GSF_OUTPUT(m_ole.get())) && ok;
        return ok && !gsf_output_error(m_writer.m_sink);
    }

private:
    GRef<GsfOutfile> m_ole;
    GRef<GsfOutput> m_stream;
    StreamWriter m_writer;
    bool m_closed = false;
};

} // namespace OleStorage

void OleStorage::StreamWriter::check(bool written) {
    const GError* error = gsf_output_error(m_sink);
    if (written && !error)
        return;
    const QString reason = error ? QString::fromUtf8(error->message) : QString();
    if (m_target.isEmpty())
        throw SheetFileError(QStringLiteral("Sešit nelze sestavit do souboru OLE2."));
    throw SheetFileError(reason.isEmpty()
                             ? QStringLiteral("Soubor %1 nelze zapsat.").arg(m_target)
                             : QStringLiteral("Soubor %1 nelze zapsat: %2").arg(m_target, reason));
}

void OleStorage::StreamWriter::append(const char* data, qsizetype size) {
    if (size <= 0)
        return;
    // The directory keeps a stream's length in 32 bits: a longer one would be a broken file.
    if (m_size + size > qint64(0xFFFFFFFFu))
        throw SheetFileError(
            m_target.isEmpty()
                ? QStringLiteral("Sešit je pro soubor OLE2 příliš velký.")
                : QStringLiteral(
                      "Soubor %1 nelze zapsat: sešit je pro něj příliš velký (nad 4 GB).")
                      .arg(m_target));
    check(gsf_output_write(m_stream, size_t(size), reinterpret_cast<const guint8*>(data)));
    m_size += size;
}

void OleStorage::StreamWriter::overwriteU32(qint64 offset, uint32_t value) {
    guint8 bytes[4];
    qToLittleEndian(value, bytes);
    check(gsf_output_seek(m_stream, gsf_off_t(offset), G_SEEK_SET) &&
          gsf_output_write(m_stream, 4, bytes) && gsf_output_seek(m_stream, 0, G_SEEK_END));
}

QByteArray OleStorage::build(const QString& streamName, const StreamContent& content) {
    initGsf();
    GRef<GsfOutput> sink(gsf_output_memory_new());
    {
        Container container(sink.get(), streamName, QString());
        content(container.stream());
        if (!container.close())
            throw SheetFileError(QStringLiteral("Sešit nelze sestavit do souboru OLE2."));
    }
    auto* memory = GSF_OUTPUT_MEMORY(sink.get());
    return QByteArray(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(memory)),
                      qsizetype(gsf_output_size(sink.get())));
}

void OleStorage::save(const QString& path, const QString& streamName,
                      const StreamContent& content) {
    initGsf();
    const QFileInfo target(path);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw SheetFileError(
            QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, temporary.errorString()));
    bool ok = false;
    QString reason; // the system's, as the sink tells it
    {
        GError* error = nullptr;
        GRef<GsfOutput> sink(
            gsf_output_stdio_new(temporary.fileName().toUtf8().constData(), &error));
        if (error) {
            reason = QString::fromUtf8(error->message);
            g_error_free(error);
        }
        if (sink) {
            // What the content raises (a failed write among it) leaves with the temporary
            // file, which is removed.
            Container container(sink.get(), streamName, path);
            content(container.stream());
            ok = container.close();
            if (!ok && gsf_output_error(sink.get()))
                reason = QString::fromUtf8(gsf_output_error(sink.get())->message);
        }
    }
    // A new file gets the usual permissions, a replaced one keeps its own; the temporary
    // file takes the place of the target only when it is complete.
    if (ok && (!FileModes::setForTarget(temporary.fileName(), target.absoluteFilePath()) ||
               std::rename(QFile::encodeName(temporary.fileName()).constData(),
                           QFile::encodeName(target.absoluteFilePath()).constData()) != 0)) {
        ok = false;
        reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!ok)
        throw SheetFileError(reason.isEmpty()
                                 ? QStringLiteral("Soubor %1 nelze zapsat.").arg(path)
                                 : QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, reason));
    temporary.setAutoRemove(false);
}

QByteArray OleStorage::readWorkbookStream(const QByteArray& image) {
    initGsf();
    if (rootHasSiblings(image))
        throw unreadable(QStringLiteral("poškozený soubor OLE2"));
    GRef<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(image.constData()),
                                              gsf_off_t(image.size()), FALSE));
    GError* error = nullptr;
    GRef<GsfInfile> ole(gsf_infile_msole_new(input.get(), &error));
    if (error)
        g_error_free(error);
    if (!ole)
        throw unreadable(QStringLiteral("poškozený soubor OLE2"));
    const int count = gsf_infile_num_children(ole.get());
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(gsf_infile_name_by_index(ole.get(), i));
        if (name.compare(QLatin1String("EncryptedPackage"), Qt::CaseInsensitive) == 0)
            throw unreadable(QStringLiteral("sešit je zašifrovaný"));
    }
    // "Workbook" (BIFF8) before "Book": files saved for two versions hold both.
    for (const QLatin1String wanted : {QLatin1String("Workbook"), QLatin1String("Book")}) {
        for (int i = 0; i < count; ++i) {
            const QString name = QString::fromUtf8(gsf_infile_name_by_index(ole.get(), i));
            if (name.compare(wanted, Qt::CaseInsensitive) == 0)
                return readStream(ole.get(), i, image.size());
        }
    }
    throw unreadable(QStringLiteral("soubor neobsahuje sešit"));
}
