// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/ConversionError.h"

namespace {

// Words the message from the reason and the offending text before the base Error is built; the
// reason is kept beside it for callers.
QString wording(ConversionError::Reason reason, const QString& text) {
    if (reason == ConversionError::Reason::OutOfRange)
        return QStringLiteral("Číslo '%1' je mimo povolený rozsah").arg(text);
    return QStringLiteral("'%1' není platné číslo").arg(text);
}

} // namespace

ConversionError::ConversionError(Reason reason, const QString& text)
    : Error(wording(reason, text)), m_reason(reason) {}
