// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Report;

/// Readies a built report for viewing, as the viewer does when it is shown: the base font,
/// and on every sheet no grid lines, row headings on, black-and-white printing, the first
/// cell current and the sheet protected (viewing mode); sheet 1 active. Reports written to
/// files without the viewer get the same.
void prepareForViewing(Report& report);
