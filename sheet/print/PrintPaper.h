// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageSize>

/// The paper prints go on: A4 until the printer set-up or a print dialog chooses another.
/// The page count of a report is reckoned on it.
namespace PrintPaper {
QPageSize current();
void setCurrent(const QPageSize& paper);
} // namespace PrintPaper
