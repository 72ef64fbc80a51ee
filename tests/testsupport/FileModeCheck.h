// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

/// Checks the mode of the files a writer makes: a new file gets 0666 less the umask (tried
/// under 022 and 077); when replaces is set, writing over a file keeps that file's mode.
void expectUsualFileModes(const QString& path, const std::function<void(const QString&)>& write,
                          bool replaces = true);
