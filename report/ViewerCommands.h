// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

/// Runs a command of the viewer: an error it raises stops it where it is and is shown by
/// the application's standard error box (what the command did before stays done).
void runCommand(const std::function<void()>& command);
