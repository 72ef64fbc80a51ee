// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

/// Czech upper-casing for case-blind comparisons: the accented Czech letters and the Slovak
/// ľ and ĺ get their capitals, a–z become A–Z, every other character stays as it is.
QChar VelkePismenoCZ(QChar c);
/// Every character through VelkePismenoCZ; the length never changes.
QString VelkaPismenaCZ(const QString& text);

/// Prepends spaces up to the width; never shortens.
QString DoplnZlevaMezerami(const QString& text, int width);
/// Appends spaces up to the width; never shortens.
QString DoplnZpravaMezerami(const QString& text, int width);
/// Prepends "0" characters up to the width; never shortens.
QString DoplnZlevaNulami(const QString& text, int width);
/// Removes every space (code 32); other white space stays.
QString OdstranMezery(const QString& text);
/// Appends "/" to a non-empty path that does not end with "/" or "\".
QString PridejLomitko(const QString& path);
