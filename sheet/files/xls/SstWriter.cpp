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

/// Where a string begins: its record and the offset inside the record's data.
struct StringStart {
    int record;
    int offset;
};

/// Cuts the strings into record payloads under the CONTINUE rules.
class SstSplitter {
public:
    std::vector<QByteArray> records;
    std::vector<StringStart> starts;

    explicit SstSplitter(QByteArray first) { records.push_back(std::move(first)); }

    void add(QStringView text) {
        const bool wide = !ByteWriter::isCompressible(text);
        const int charSize = wide ? 2 : 1;
        const int firstChunk = text.isEmpty() ? 0 : charSize;
        if (room() < 3 + firstChunk)
            records.emplace_back();
        starts.push_back({int(records.size()) - 1, int(records.back().size())});
        ByteWriter header;
        header.u16(uint16_t(text.size()));
        header.u8(wide ? 1 : 0);
        records.back().append(header.data());
        qsizetype done = 0;
        while (done < text.size()) {
            if (room() < charSize) {
                records.emplace_back();
                records.back().append(char(wide ? 1 : 0));
            }
            const qsizetype take = std::min<qsizetype>(room() / charSize, text.size() - done);
            ByteWriter chars;
            for (qsizetype i = done; i < done + take; ++i) {
                if (wide)
                    chars.u16(text[i].unicode());
                else
                    chars.u8(uint8_t(text[i].unicode()));
            }
            records.back().append(chars.data());
            done += take;
        }
    }

private:
    int room() const { return BiffStream::MaxRecordData - int(records.back().size()); }
};

} // namespace

void SstWriter::write(BiffStream& stream) const {
    ByteWriter head;
    head.u32(m_references);
    head.u32(uint32_t(m_strings.size()));
    SstSplitter splitter(head.data());
    for (const uint32_t text : m_strings)
        splitter.add(m_book.view(text));

    std::vector<int> recordStart; // stream offset of each record's header
    for (size_t i = 0; i < splitter.records.size(); ++i) {
        recordStart.push_back(stream.position());
        stream.singleRecord(i == 0 ? biff::Sst : biff::Continue, splitter.records[i]);
    }

    // EXTSST: a bucket of dsst strings at most 128 times, each with its stream offset.
    const int count = int(m_strings.size());
    const int perBucket = std::max(8, count / 128 + 1);
    ByteWriter ext;
    ext.u16(uint16_t(perBucket));
    for (int i = 0; i < count; i += perBucket) {
        const StringStart& s = splitter.starts[size_t(i)];
        ext.u32(uint32_t(recordStart[size_t(s.record)] + 4 + s.offset));
        ext.u16(uint16_t(4 + s.offset));
        ext.u16(0);
    }
    stream.singleRecord(biff::ExtSst, ext.data());
}
