// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/DbfCodePage.h"

#include "db/SiblingFile.h"

#include <QFile>

namespace {
// Translates the code page marks of a table into a CodePage and, for the language byte, back
// again. The byte lookups in both directions share one table of marks, so its order matters: the
// first entry of a page decides the byte that is written. Driver names and sidecar files are
// parsed on their own paths. An unrecognised mark gives nothing, which leaves the choice of a page
// to the caller.
struct ByteMark {
    unsigned char byte;
    CodePage page;
};
// The first mark of a page is the one written into new tables.
constexpr ByteMark marks[] = {
    {0xC8, CodePage::Cp1250},    {0x64, CodePage::Cp852},  {0x65, CodePage::Cp866},
    {0x68, CodePage::Kamenicky}, {0xC9, CodePage::Cp1251}, {0x03, CodePage::Cp1252},
    {0x57, CodePage::Cp1252},    {0x01, CodePage::Cp437},  {0x02, CodePage::Cp850},
};
} // namespace

std::optional<CodePage> DbfCodePage::fromLanguageByte(unsigned char byte) {
    for (const ByteMark& mark : marks)
        if (mark.byte == byte)
            return mark.page;
    return std::nullopt;
}

// Cp1252 has two marks in the table; the search stops at the first, so 0x03 is returned and 0x57
// is only ever read.
unsigned char DbfCodePage::languageByte(CodePage page) {
    for (const ByteMark& mark : marks)
        if (mark.page == page)
            return mark.byte;
    return 0;
}

std::optional<CodePage> DbfCodePage::fromDriverName(QByteArrayView name) {
    const QByteArray driver = name.toByteArray().toUpper();
    if (!driver.startsWith("DB"))
        return std::nullopt;
    // Windows names carry a country instead of a page number: "DBWINUS0" yields "US", which falls
    // through to Cp1252.
    if (driver.startsWith("DBWIN")) {
        const QByteArray country = driver.mid(5, 2);
        if (country == "CZ" || country == "EE" || country == "PL" || country == "HU")
            return CodePage::Cp1250;
        if (country == "RU")
            return CodePage::Cp1251;
        return CodePage::Cp1252;
    }
    // Here the page number follows "DB" directly: "DB852CZ0" yields "852".
    const QByteArray digits = driver.mid(2, 3);
    if (digits == "895")
        return CodePage::Kamenicky;
    for (const char* page : {"437", "850", "852", "866"})
        if (digits == page)
            return codePageFromName(QString::fromLatin1(page));
    return std::nullopt;
}

std::optional<CodePage> DbfCodePage::fromSidecar(const QString& tablePath) {
    const QString path = findSiblingFile(tablePath, QStringLiteral("cpg"));
    if (path.isEmpty())
        return std::nullopt;
    // A sidecar is a short name; anything longer is not one (some tools write HTML there).
    QFile file(path);
    // The size is checked before opening, so a large file is never read into memory.
    if (file.size() > 64 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return codePageFromName(QString::fromLatin1(file.readAll()));
}
