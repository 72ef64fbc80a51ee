// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the ini reader as a file: every section and key reads, the text
// written back reads as the same document, and a write through IniFile keeps the file
// readable with the value in it; never a crash or a hang.
#include "fuzz/FuzzFiles.h"
#include "support/CodePage.h"
#include "support/Error.h"
#include "support/IniDocument.h"
#include "support/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const IniDocument doc = IniDocument::parse(cp1250::decode(bytes), QStringLiteral("fuzz.ini"));
    for (const QString& section : doc.sections())
        for (const auto& [key, value] : doc.entries(section)) {
            doc.integer(section, key, 0);
            doc.hasKey(section, key);
        }
    // What is written reads back as written.
    const QString text = doc.toText();
    if (IniDocument::parse(text).toText() != text)
        __builtin_trap();

    const QString path = writeFuzzFile(QStringLiteral("fuzz.ini"), bytes);
    IniFile ini(path);
    const QString section = doc.sections().value(0, QStringLiteral("Fuzz"));
    try {
        ini.writeString(section, QStringLiteral("Klíč"), QStringLiteral("hodnota"));
    } catch (const Error&) {
        return 0; // a section name that cannot be written back is refused
    }
    if (ini.readString(section, QStringLiteral("Klíč")) != QStringLiteral("hodnota"))
        __builtin_trap();
    return 0;
}
