// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <Qt>

/// The keyed question box for a key name ("F2", "F3", "F5", "F6", "F7", "STR", case-blind):
/// shows that question through Dialogs and returns its result (Yes 6, No 7, OK 1); any other
/// name returns 0 and shows nothing.
int PotvrdKlavesu(const QString& keyName);

/// Key tests on Qt key codes.
bool JeMezernik(int key);
bool JeAltH(int key, Qt::KeyboardModifiers modifiers);
bool JeEscape(int key);
/// Enter on the main keyboard or the keypad.
bool JeEnter(int key);
