// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;
struct libdeflate_compressor;

/// Writes a zip package into a device, part after part, each part compressed before (so
/// parts can be compressed on other threads and added in a fixed order). Sizes and offsets
/// past 4 GiB, and more than 65535 parts, take the zip64 records; a small package has none.
/// The times of the parts are 1 January 1980, so equal parts give equal files.
class ZipWriter {
public:
    /// A part compressed with raw deflate, with what the directory says of it.
    struct Part {
        std::string name;
        std::vector<unsigned char> data;
        std::uint32_t crc = 0;
        std::uint64_t size = 0; ///< before compression
    };

    /// Compresses parts with raw deflate. One compressor serves one thread at a time; it
    /// keeps its tables and output buffer from part to part (mapping them afresh for each
    /// large part costs more than the compressing).
    class Compressor {
    public:
        Compressor();
        ~Compressor();
        Compressor(const Compressor&) = delete;
        Compressor& operator=(const Compressor&) = delete;

        Part compress(std::string name, std::string_view content);

    private:
        libdeflate_compressor* m_compressor;
        std::vector<unsigned char> m_buffer;
    };

    /// `path` names the file in error messages.
    ZipWriter(QIODevice& device, QString path) : m_device(device), m_path(std::move(path)) {}

    /// Writes the part's header and data; a failed write raises SheetFileError with the
    /// system's reason.
    void add(const Part& part);
    /// Writes the central directory and the end records.
    void finish();

private:
    struct Entry {
        std::string name;
        std::uint32_t crc;
        std::uint64_t size;
        std::uint64_t compressedSize;
        std::uint64_t offset;
    };

    void write(const void* data, std::size_t size);

    QIODevice& m_device;
    QString m_path;
    std::vector<Entry> m_entries;
    std::uint64_t m_offset = 0;
};
