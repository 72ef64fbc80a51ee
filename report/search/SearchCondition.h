// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Amount.h"

#include <QString>

/// The condition the viewer marks and searches by, kept for the viewer's whole life and
/// overwritten by every confirmed find dialog.
struct SearchCondition {
    /// The kinds of condition VolbaHledani holds.
    enum Kind { Numbers = 0, Text = 1 };

    int VolbaHledani = Numbers;
    Amount HledatOd; ///< lower bound, inclusive
    Amount HledatDo; ///< upper bound, inclusive
    QString HledanyText; ///< at most 25 characters, as the find dialog takes it
    bool NerozlisovatVelikost = true; ///< the text condition ignores letter case
};
