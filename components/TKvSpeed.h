// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/KvSpeedButton.h"

/// A flat speed button of 24 pixels' height, 72 wide; see KvSpeedButton.
class TKvSpeed : public KvSpeedButton {
    Q_OBJECT

public:
    explicit TKvSpeed(QWidget* parent = nullptr) : KvSpeedButton(24, parent) {}
};
