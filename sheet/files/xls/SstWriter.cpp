// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xls/SstWriter.h"

#include "sheet/files/SheetFileError.h"
#include "sheet/files/xls/BiffIds.h"
#include "sheet/files/xls/ByteWriter.h"
#include "sheet/model/StringTable.h"

#include <algorithm>
#include <vector>

uint32_t SstWriter::add(uint32_t text) {
    ++m_references;
    if (text >= m_index.size())
        m_index.resize(std::max<size_t>(text + 1u, m_book.size()), Absent);
    if (m_index[text] == Absent) {
        m_book.view(text); // an index the workbook never handed out raises here
        m_index[text] = uint32_t(m_strings.size());
        m_strings.push_back(text);
    }
    return m_index[text];
}

uint32_t SstWriter::indexOf(uint32_t text) const {
    if (text >= m_index.size() || m_index[text] == Absent)
        throw SheetFileError(QStringLiteral("Text %1 chybí ve sdílených řetězcích").arg(text));
    return m_index[text];
}

namespace {

/// Cuts the strings into SST and CONTINUE records under the CONTINUE rules, each record
/// written to the stream as soon as it is full, and notes where every bucket's first string
/// begins for EXTSST.
class SstSplitter {
public:
    SstSplitter(BiffStream& stream, const QByteArray& head, int perBucket)
        : m_stream(stream), m_perBucket(perBucket) {
        m_record.reserve(BiffStream::MaxRecordData);
        m_record.append(head);
    }

    void add(QStringView text) {
        const bool wide = !ByteWriter::isCompressible(text);
        const int charSize = wide ? 2 : 1;
        const int firstChunk = text.isEmpty() ? 0 : charSize;
        if (room() < 3 + firstChunk)
            next();
        if (m_count++ % m_perBucket == 0)
            m_bucketStarts.push_back(
                {m_stream.position() + 4 + m_record.size(), uint16_t(4 + m_record.size())});
        const char header[3] = {char(text.size() & 0xFF), char((text.size() >> 8) & 0xFF),
                                char(wide ? 1 : 0)};
        m_record.append(header, 3);
        qsizetype done = 0;
        while (done < text.size()) {
            if (room() < charSize) {
                next();
                m_record.append(char(wide ? 1 : 0));
            }
            const qsizetype take = std::min<qsizetype>(room() / charSize, text.size() - done);
            const qsizetype at = m_record.size();
            m_record.resize(at + take * charSize);
            char* p = m_record.data() + at;
            for (qsizetype i = done; i < done + take; ++i) {
                const char16_t c = text[i].unicode();
                *p++ = char(c & 0xFF);
                if (wide)
                    *p++ = char(c >> 8);
            }
            done += take;
        }
    }

    /// Writes the last record and EXTSST.
    void finish() {
        next();
        ByteWriter ext;
        ext.u16(uint16_t(m_perBucket));
        for (const BucketStart& start : m_bucketStarts) {
            ext.u32(uint32_t(start.stream));
            ext.u16(start.inRecord);
            ext.u16(0);
        }
        m_stream.singleRecord(biff::ExtSst, ext.data());
    }

private:
    /// Where a bucket's first string begins: its stream offset and its offset in its
    /// record counting the record's header.
    struct BucketStart {
        qint64 stream;
        uint16_t inRecord;
    };

    int room() const { return BiffStream::MaxRecordData - int(m_record.size()); }
    void next() {
        m_stream.singleRecord(m_first ? biff::Sst : biff::Continue, m_record);
        m_first = false;
        m_record.resize(0);
    }

    BiffStream& m_stream;
    const int m_perBucket;
    QByteArray m_record;
    bool m_first = true;
    int m_count = 0;
    std::vector<BucketStart> m_bucketStarts;
};

} // namespace

void SstWriter::write(BiffStream& stream) const {
    ByteWriter head;
    head.u32(m_references);
    head.u32(uint32_t(m_strings.size()));
    // EXTSST: a bucket of dsst strings at most 128 times, each with its stream offset.
    const int perBucket = std::max(8, int(m_strings.size()) / 128 + 1);
    SstSplitter splitter(stream, head.data(), perBucket);
    for (const uint32_t text : m_strings)
        splitter.add(m_book.view(text));
    splitter.finish();
}
