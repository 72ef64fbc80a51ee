// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the ini reader as a file: every section and key reads, a write
// keeps the file readable, never a crash or a hang.
#include "fuzz/FuzzFiles.h"
#include "support/Error.h"
#include "support/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path =
        writeFuzzFile(QStringLiteral("fuzz.ini"),
                      QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    IniFile ini(path);
    const QStringList sections = ini.sections();
    for (const QString& section : sections) {
        ini.values(section);
        for (const QString& key : ini.keys(section)) {
            ini.readInteger(section, key, 0);
            ini.valueExists(section, key);
        }
    }
    try {
        ini.writeString(sections.value(0, QStringLiteral("Fuzz")), QStringLiteral("Klíč"),
                        QStringLiteral("hodnota"));
        if (ini.readString(sections.value(0, QStringLiteral("Fuzz")), QStringLiteral("Klíč")) !=
            QStringLiteral("hodnota"))
            __builtin_trap(); // a written value must read back
    } catch (const Error&) {
        // a section name that cannot be written back is refused
    }
    return 0;
}
