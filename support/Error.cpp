// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Error.h"

// Finds the text by dynamic_cast, so classes derived from Error give their own message.
QString errorMessage(const std::exception& e) {
    if (const auto* own = dynamic_cast<const Error*>(&e))
        return own->message();
    return QString::fromUtf8(e.what());
}
