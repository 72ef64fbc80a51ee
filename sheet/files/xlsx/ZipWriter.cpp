// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/ZipWriter.h"

#include "sheet/files/SheetFileError.h"

#include <QIODevice>

#include <libdeflate.h>

namespace {

/// Parts as small as zlib's default level makes them, in a quarter of its time (level 6
/// makes them a seventh smaller but takes twice as long).
constexpr int CompressionLevel = 5;

// In a 32-bit field this value means that the real one stands in a zip64 record. A size of exactly
// 0xFFFFFFFF therefore needs zip64 too, which is why the comparisons use >=.
constexpr std::uint32_t Max32 = 0xFFFFFFFFu;
// DOS dates keep the day in bits 0 to 4, the month from bit 5 and the years since 1980 from bit 9,
// so the year part is zero here.
constexpr std::uint16_t DosDate1980 = (1 << 5) | 1; // 1 January 1980
constexpr std::uint16_t Deflated = 8;

/// Little-endian record fields gathered in one buffer.
class Record {
public:
    // Stores the lowest byte first: 0x1234 becomes 34 12. Higher bits are dropped without notice,
    // so callers cap values that may exceed the field.
    Record& u16(std::uint64_t v) {
        for (int i = 0; i < 2; ++i)
            m_bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
        return *this;
    }
    Record& u32(std::uint64_t v) {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
        return *this;
    }
    Record& u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            m_bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
        return *this;
    }
    Record& bytes(std::string_view s) {
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    const unsigned char* data() const { return m_bytes.data(); }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::vector<unsigned char> m_bytes;
};

} // namespace

ZipWriter::Compressor::Compressor() : m_compressor(libdeflate_alloc_compressor(CompressionLevel)) {
    if (!m_compressor)
        throw std::bad_alloc();
}

ZipWriter::Compressor::~Compressor() {
    libdeflate_free_compressor(m_compressor);
}

ZipWriter::Part ZipWriter::Compressor::compress(std::string name, std::string_view content) {
    Part part;
    part.name = std::move(name);
    // Size and checksum are those of the content before compression, as the zip headers require.
    part.size = content.size();
    part.crc = libdeflate_crc32(0, content.data(), content.size());
    // The bound is the worst case for this length, so the compression below cannot run out of
    // room. The buffer only grows, and a smaller part leaves its size alone.
    const std::size_t bound = libdeflate_deflate_compress_bound(m_compressor, content.size());
    if (m_buffer.size() < bound)
        m_buffer.resize(bound);
    const std::size_t size = libdeflate_deflate_compress(m_compressor, content.data(),
                                                         content.size(), m_buffer.data(), bound);
    // Copies just the bytes produced, which makes the part independent of the buffer that the next
    // call overwrites.
    part.data.assign(m_buffer.begin(), m_buffer.begin() + std::ptrdiff_t(size));
    return part;
}

// A short write counts as a failure. m_offset moves on only after a full one and counts from this
// writer's first byte, not from the device's position.
void ZipWriter::write(const void* data, std::size_t size) {
    if (m_device.write(static_cast<const char*>(data), qint64(size)) != qint64(size))
        throw SheetFileError(
            QStringLiteral("Soubor %1 nelze zapsat: %2").arg(m_path, m_device.errorString()));
    m_offset += size;
}

void ZipWriter::add(const Part& part) {
    const std::uint64_t compressed = part.data.size();
    // In a local header the zip64 field must hold both sizes, so one that is too large moves both
    // there.
    const bool zip64 = part.size >= Max32 || compressed >= Max32;
    Record header;
    // Signature, version needed (4.5 with zip64, otherwise 2.0), flags, method, time and date,
    // then checksum and sizes. The sizes are known beforehand, so no data descriptor has to follow
    // the part.
    header.u32(0x04034b50)
        .u16(zip64 ? 45 : 20)
        .u16(0)
        .u16(Deflated)
        .u16(0)
        .u16(DosDate1980)
        .u32(part.crc)
        .u32(zip64 ? Max32 : compressed)
        .u32(zip64 ? Max32 : part.size)
        .u16(part.name.size())
        .u16(zip64 ? 20 : 0)
        .bytes(part.name);
    if (zip64)
        header.u16(1).u16(16).u64(part.size).u64(compressed);
    // Must come before the writes below, which advance m_offset: the directory has to point at the
    // start of the local header.
    m_entries.push_back({part.name, part.crc, part.size, compressed, m_offset});
    write(header.data(), header.size());
    write(part.data.data(), part.data.size());
}

void ZipWriter::finish() {
    const std::uint64_t directoryOffset = m_offset;
    Record directory;
    for (const Entry& e : m_entries) {
        // Unlike the local header, the directory's extra field holds only the values that
        // overflow, in this fixed order. A small part that starts at 5 GiB gets just its offset: 8
        // bytes of data, 12 with id and length.
        Record extra;
        if (e.size >= Max32)
            extra.u64(e.size);
        if (e.compressedSize >= Max32)
            extra.u64(e.compressedSize);
        if (e.offset >= Max32)
            extra.u64(e.offset);
        const bool zip64 = extra.size() > 0;
        directory.u32(0x02014b50)
            .u16(zip64 ? 45 : 20) // made by: MS-DOS attributes
            .u16(zip64 ? 45 : 20)
            .u16(0)
            .u16(Deflated)
            .u16(0)
            .u16(DosDate1980)
            .u32(e.crc)
            .u32(std::min<std::uint64_t>(e.compressedSize, Max32))
            .u32(std::min<std::uint64_t>(e.size, Max32))
            .u16(e.name.size())
            .u16(zip64 ? extra.size() + 4 : 0)
            .u16(0)
            .u16(0)
            .u16(0)
            .u32(0)
            .u32(std::min<std::uint64_t>(e.offset, Max32))
            .bytes(e.name);
        if (zip64)
            directory.u16(1)
                .u16(extra.size())
                .bytes({reinterpret_cast<const char*>(extra.data()), extra.size()});
    }
    // Advances m_offset past the directory, which is the position the zip64 end record below takes
    // for itself.
    write(directory.data(), directory.size());
    const std::uint64_t count = m_entries.size();
    const std::uint64_t directorySize = directory.size();
    Record end;
    // The limits themselves already need zip64, because 0xFFFF and 0xFFFFFFFF are the marks that
    // refer a reader to it.
    if (count >= 0xFFFF || directoryOffset >= Max32 || directorySize >= Max32) {
        const std::uint64_t end64 = m_offset;
        // The 44 is the length of the record without its signature and this length field: 56 bytes
        // in all, less 12.
        end.u32(0x06064b50)
            .u64(44)
            .u16(45)
            .u16(45)
            .u32(0)
            .u32(0)
            .u64(count)
            .u64(count)
            .u64(directorySize)
            .u64(directoryOffset);
        // The locator gives the zip64 record's position and the number of disks, 1. It has to
        // stand right before the ordinary end record, where readers look for it.
        end.u32(0x07064b50).u32(0).u64(end64).u32(1);
    }
    // Written for every package, even one without parts. Values too large for their fields are
    // capped to the marks, not cut off, so a reader knows to take them from the zip64 record.
    end.u32(0x06054b50)
        .u16(0)
        .u16(0)
        .u16(std::min<std::uint64_t>(count, 0xFFFF))
        .u16(std::min<std::uint64_t>(count, 0xFFFF))
        .u32(std::min<std::uint64_t>(directorySize, Max32))
        .u32(std::min<std::uint64_t>(directoryOffset, Max32))
        .u16(0);
    write(end.data(), end.size());
}
