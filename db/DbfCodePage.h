// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/CodePage.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

/// The code page marks of dBASE files: the language byte of the header (offset 29), the
/// language driver name of dBASE 7 headers and the .cpg sidecar of shapefile tools.
namespace DbfCodePage {
/// The code page of a language byte, nothing for 0 or a byte we do not know.
std::optional<CodePage> fromLanguageByte(unsigned char byte);
/// The language byte that marks a code page; 0 for a page that has none (ISO, UTF-8).
unsigned char languageByte(CodePage page);
/// The code page of a dBASE 7 language driver name ("DB852CZ0", "DBWINUS0", ...).
std::optional<CodePage> fromDriverName(QByteArrayView name);
/// The code page named by the table's .cpg sidecar, when it has one that names a page.
std::optional<CodePage> fromSidecar(const QString& tablePath);
} // namespace DbfCodePage
