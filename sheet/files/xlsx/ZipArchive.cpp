// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/ZipArchive.h"

#include "sheet/files/SheetFileError.h"
#include "sheet/files/xlsx/XmlReader.h"

#include <zip.h>

#include <memory>

namespace {
constexpr zip_uint64_t MaxEntry = zip_uint64_t(2) << 30; // a part larger than 2 GiB is damage
}

ZipArchive::ZipArchive(const QString& path) {
    int error = 0;
    m_zip = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!m_zip)
        throw SheetFileError(QStringLiteral("soubor není platný balík zip"));
}

ZipArchive::~ZipArchive() {
    // Closes the archive without writing anything back to the file.
    if (m_zip)
        zip_discard(m_zip);
}

long long ZipArchive::locate(const QString& name) const {
    // Accepts absolute part names: "/xl/workbook.xml" is looked up as "xl/workbook.xml", since
    // entries are stored without the leading slash. The result is negative when nothing matches.
    QString entry = name;
    if (entry.startsWith(u'/'))
        entry.remove(0, 1);
    return zip_name_locate(m_zip, entry.toUtf8().constData(), ZIP_FL_NOCASE);
}

QStringList ZipArchive::names() const {
    QStringList result;
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // An entry whose name cannot be had is left out, so a position in the list need not be the
        // entry's index in the archive.
        if (const char* name = zip_get_name(m_zip, zip_uint64_t(i), 0))
            result << QString::fromUtf8(name);
    }
    return result;
}

bool ZipArchive::contains(const QString& name) const {
    return locate(name) >= 0;
}

void ZipArchive::stream(const QString& name,
                        const std::function<void(const char*, int)>& sink) const {
    const long long index = locate(name);
    if (index < 0)
        throw SheetFileError(QStringLiteral("v balíku chybí část %1").arg(name));
    zip_stat_t stat;
    // Turns away an entry by its declared size before unpacking any of it. The size counts only if
    // libzip marks it as valid, hence the second check on the bytes really read.
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0 ||
        ((stat.valid & ZIP_STAT_SIZE) && stat.size > MaxEntry))
        throw SheetFileError(QStringLiteral("část %1 je poškozená").arg(name));
    // The deleter closes the entry also when the sink throws, as XmlReader::feed() does on bad
    // XML.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen_index(m_zip, zip_uint64_t(index), 0), zip_fclose);
    if (!file)
        throw SheetFileError(QStringLiteral("část %1 nelze číst").arg(name));
    char buffer[65536];
    zip_uint64_t total = 0;
    for (;;) {
        // Returns at most 64 KiB, so the count fits the sink's int; zero means the end of the
        // entry and a negative number a failure.
        const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
        if (got < 0)
            throw SheetFileError(QStringLiteral("část %1 je poškozená").arg(name));
        if (got == 0)
            break;
        total += zip_uint64_t(got);
        // Checked before the sink gets the piece, so it never receives more than MaxEntry bytes in
        // total.
        if (total > MaxEntry)
            throw SheetFileError(QStringLiteral("část %1 je příliš velká").arg(name));
        sink(buffer, int(got));
    }
}

QByteArray ZipArchive::read(const QString& name) const {
    QByteArray data;
    stream(name, [&data](const char* bytes, int size) { data.append(bytes, size); });
    return data;
}

void ZipArchive::parseXml(const QString& name, XmlHandler& handler) const {
    XmlReader reader(handler, name);
    // The handler is called while the entry is still being unpacked, so it may have seen many
    // elements before a later piece turns out to be damaged.
    stream(name, [&reader](const char* bytes, int size) { reader.feed(bytes, size); });
    // Needed after the last piece: without it, XML that simply breaks off would pass as complete.
    reader.finish();
}
