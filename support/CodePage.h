// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>
#include <string>

/// The single-byte code pages that tables, ini files, logs and printers use.
enum class CodePage {
    Cp1250,    ///< Windows Central European: the system's own text
    Cp852,     ///< DOS Latin 2
    Cp866,     ///< DOS Cyrillic
    Kamenicky, ///< DOS Czech (KEYBCS2): Czech and Slovak letters from 0x80, the rest as CP437
    Cp1251,    ///< Windows Cyrillic
    Cp1252,    ///< Windows Western
    Cp437,     ///< DOS US
    Cp850,     ///< DOS Western
    Iso8859_2, ///< ISO Latin 2
    Utf8,      ///< not single-byte; offered for tables written by newer tools
};

/// Decodes bytes of the given code page into Unicode.
QString decodeText(CodePage page, QByteArrayView bytes);

/// Appends the text of the bytes as UTF-8 (the bytes of decodeText's result, without a
/// QString on the way), for paths that read text once per value. False, with out left as it
/// was, for UTF-8 bytes that are not plain ASCII: decodeText them instead.
bool appendUtf8(CodePage page, QByteArrayView bytes, std::string& out);

/// Encodes Unicode into the given code page; a character the page lacks becomes "?".
QByteArray encodeText(CodePage page, QStringView text);
/// Appends the text encoded as encodeText encodes it, without a buffer of its own.
void appendEncoded(CodePage page, QStringView text, std::string& out);

/// The conventional name of a code page ("cp1250", "kamenicky", ...).
QString codePageName(CodePage page);

/// The code page of a name as codePageName gives it, or as a .cpg sidecar states it
/// ("1250", "CP1250", "windows-1250", "ISO-8859-2", "UTF-8", ...), case-blind.
std::optional<CodePage> codePageFromName(QStringView name);

/// CP1250, the code page of every text file the system defines.
namespace cp1250 {
inline QString decode(QByteArrayView bytes) {
    return decodeText(CodePage::Cp1250, bytes);
}
inline QByteArray encode(QStringView text) {
    return encodeText(CodePage::Cp1250, text);
}
} // namespace cp1250
