// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

/// Conversions of CP1250 text for character printers. Each converts only the 32 Czech and
/// Slovak letters (both cases of the accented Czech alphabet, plus Ľ and ľ); every other
/// byte, printer control bytes included, passes unchanged, and the length never changes.

/// The letters without their accents (plain ASCII).
QByteArray PrevedBezDiakritiky(const QByteArray& text);
/// The letters in code page 852 (Latin 2).
QByteArray PrevedNaLatin2(const QByteArray& text);
/// The letters in the Kamenický code page.
QByteArray PrevedNaKamenicky(const QByteArray& text);
/// 0 no diacritics, 1 Latin 2, 2 Kamenický; any other mode returns the text unchanged.
QByteArray PrevedKodovani(int mode, const QByteArray& text);
