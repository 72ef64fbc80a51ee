// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ViewerCommands.h"

#include "components/ApplicationErrors.h"

// Ends a std::exception from the command in the error box; other exception types still reach the
// caller.
void runCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        showApplicationError(e);
    }
}
