// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Dialogs.h"

#include <QFont>

/// The Qt font for a font as our dialogs describe it.
QFont toQFont(const Dialogs::FontChoice& choice);
/// A Qt font as our dialogs describe it; the size in whole points (nearest, halves to even).
Dialogs::FontChoice toFontChoice(const QFont& font);
