// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TKvQuery;

/// "Tisk vysledku" of the main window: the console's open result becomes a report shown
/// in the viewer, with the progress window while it is written. An error is shown by the
/// application's standard error box once everything is cleaned up.
void showQueryReport(TKvQuery& query);
