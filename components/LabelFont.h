// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QColor;
class QLabel;

/// The bold Arial of the progress windows' labels, in a size (pixels) and a colour.
void setBoldArial(QLabel* label, int pixels, const QColor& colour);
