// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/EF1Error.h"

/// The user cancelled one of the spreadsheet's dialogs; callers ignore it.
class EF1Canceled : public EF1Error {
public:
    EF1Canceled() : EF1Error(QStringLiteral("Operation canceled")) {}
};
