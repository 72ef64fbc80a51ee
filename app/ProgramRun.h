// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class Dialogs;
class TMain_DBF;

/// Runs the program: the main window, shown by `show`, until it closes. The dialogs are
/// installed for the whole life of the window, also while it is destroyed, so an error
/// then (a record of the grid that cannot be stored) is shown like any other.
int runProgram(Dialogs& dialogs, const std::function<void(TMain_DBF&)>& show);
