// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TypedCharacter.h"

#include <QKeyEvent>

// Tests the key code before the event's text, so Enter, Esc and Ctrl with a letter give the same
// character whatever text the event carries.
std::optional<QChar> typedCharacter(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Ctrl+Alt is AltGr on many keyboards and types ordinary characters.
    if (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
        return QChar(static_cast<char16_t>(key - Qt::Key_A + 1));
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return QChar(u'\r');
    if (key == Qt::Key_Escape)
        return QChar(u'\x1b');
    const QString text = event.text();
    // Backspace and Delete can carry control codes as text; these count as no character. Just the
    // first UTF-16 unit is looked at.
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7f)
        return std::nullopt;
    return text.at(0);
}
