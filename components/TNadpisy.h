// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

/// The standard caption kinds of our speed buttons; each sets caption, picture and hint in
/// one step. The order is fixed: a kind's number is its place here.
enum class TNadpisy {
    tOK,
    tStorno,
    tZavrit,
    tVytvorit,
    tPuvodni,
    tNahled,
    tPridat,
    tEditovat,
    tNacist,
    tKonec,
    tTisk,
    tRada,
    tNastaveni,
    tAdresar,
    tHled,
    tDalsi,
    tMinuly,
    tUlozit,
    tPrerusit,
    tSmazat,
    tKontace,
    tSestavy,
    tSkokNa,
    tF2,
    tF3,
    tOdbery,
    tImport,
    tKalkul,
    tVydej,
    tPanylek,
    aNic,     ///< empties caption and hint, keeps the picture
    tVlastni, ///< keeps the button's own caption, picture and hint
    tMinule,
};

/// What writing a kind does to a button; nothing means the button keeps what it has.
struct CaptionChange {
    TNadpisy kind = TNadpisy::tOK;  ///< the kind stored afterwards
    std::optional<QString> caption; ///< caption ("&" marks the access key)
    std::optional<QString> picture; ///< name of the picture to load
    std::optional<QString> hint;    ///< hint text
    std::optional<bool> showHint;   ///< whether the hint is shown
};

/// The change made by writing the kind `requested` to a button holding `stored`: nothing at all
/// unless one of the two is aNic; then the caption, picture and hint of the new kind (aNic
/// keeps the picture, tVlastni keeps everything), the hint shown only when not empty.
CaptionChange captionChange(TNadpisy stored, TNadpisy requested);
