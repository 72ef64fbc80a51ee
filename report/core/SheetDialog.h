// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

/// Runs a call of the sheet that shows a dialog: a cancelled dialog is no error; any other
/// error of the sheet is shown as the prefix ("Chyba: ") and its message. Returns false
/// when the call did not finish.
bool runSheetDialog(const std::function<void()>& call,
                    const QString& prefix = QStringLiteral("Chyba: "));
