// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The confirmation box (caption "Potvrzení", question icon, Yes and No, Yes the default);
/// true when the answer is Yes.
bool askConfirmation(const QString& text);
