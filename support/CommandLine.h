// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// Command lines as text: split into the words a program receives, and quote a word so
/// that it stays one. No shell is ever involved; only the word rules of one are used.
namespace CommandLine {

/// The longest command line the launchers start; a longer one is refused, never cut.
inline constexpr int MaxLength = 511;

/// The words of a command line as a POSIX shell splits them: blanks, tabs and line ends
/// separate words; 'single quotes' keep everything literal; "double quotes" keep blanks and
/// let a backslash escape $ ` " \ and a line end; outside quotes a backslash makes the next
/// character literal. Nothing else is special ($, *, ; and | are plain characters). A quote
/// left open runs to the end of the line.
QStringList split(const QString& line);

/// The word quoted so that split() gives it back whole: unchanged when it holds only
/// characters that need no quoting, else in single quotes.
QString quote(const QString& word);

} // namespace CommandLine
