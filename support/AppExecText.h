// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The text of a program-start error number, in French as the launcher has always shown
/// it: −1 "Pas d'exécution", the numbers below 32 their own texts (empty for those without
/// one), 32 and above "Pas d'erreur".
QString AppExecErrorText(int errNo);
