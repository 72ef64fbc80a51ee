// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Error.h"

/// A text that does not read as the number it should be.
class ConversionError : public Error {
public:
    enum class Reason { NotANumber, OutOfRange };

    /// The error for the text, worded for its reason.
    ConversionError(Reason reason, const QString& text);

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};
