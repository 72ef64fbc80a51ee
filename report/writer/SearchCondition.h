// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Amount.h"

#include <QString>

/// The condition the viewer marks and searches by, kept for the viewer's whole life.
struct SearchCondition {
    /// 0 a range of numbers, 1 a text.
    int VolbaHledani = 0;
    Amount HledatOd; ///< lower bound, inclusive
    Amount HledatDo; ///< upper bound, inclusive
    QString HledanyText;
    bool NerozlisovatVelikost = true; ///< the text condition ignores letter case
};
