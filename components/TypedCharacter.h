// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>

#include <optional>

class QKeyEvent;

/// The character a key press types, as the platform's edit controls see it: printable text,
/// Enter as CR, Esc as ESC, and Ctrl with a letter as its control character (Ctrl+C is 3).
/// Nothing for editing keys that type no character (arrows, Delete, Backspace, Insert, ...),
/// which the controls leave to their usual handling.
std::optional<QChar> typedCharacter(const QKeyEvent& event);
