// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The directory of a named alias from "Aliasy.ini" (section "Aliasy", key = the alias,
/// matched case-blind). GLOBAL falls back to the program's directory when its entry is
/// missing or empty, and loses one trailing separator; other aliases come back as stored.
QString AdresarAliasu(const QString& alias);

/// The last six characters of the Kovra alias (the customer code); the whole text when
/// shorter; empty when the alias is missing.
QString KodZakaznika();
