// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// pxlib's header declares C functions without an extern "C" guard of its own.
extern "C" {
#include <paradox.h>
}
