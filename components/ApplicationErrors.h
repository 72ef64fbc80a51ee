// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>

/// The application's standard error message for an exception nobody else handles: a modal
/// error box captioned with the application's name, showing the exception's message.
void showApplicationError(const std::exception& error);
