// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Error.h"

/// A statement stopped on request before it ended (SqlEngine::interrupt or a watcher). Like
/// a failure it changes no table; unlike one it is no fault of the statement.
class StatementInterrupted : public Error {
public:
    StatementInterrupted() : Error(QStringLiteral("Příkaz byl přerušen.")) {}
};
