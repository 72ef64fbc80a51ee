// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The input controls of the program's dialogs and their key habits.
#include "components/ConversionError.h"
#include "components/DialogKeys.h"
#include "components/TKvComboBox.h"
#include "components/TKvEdit.h"
#include "components/TKvRadioGroup.h"
#include "components/TKvReal.h"
#include "components/TKvSpeed.h"
#include "components/TKvTlacitko.h"
#include "components/TNadpisy.h"
