// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/KvSpeedButton.h"

/// A flat speed button of 32 pixels' height, 72 wide; see KvSpeedButton.
class TKvTlacitko : public KvSpeedButton {
    Q_OBJECT

public:
    explicit TKvTlacitko(QWidget* parent = nullptr) : KvSpeedButton(32, parent) {}
};
