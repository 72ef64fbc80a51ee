// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Dialogs.h"

#include <cstdio>
#include <cstdlib>

namespace {
Dialogs* g_dialogs = nullptr;
}

void Dialogs::error(const QString& text) {
    message({QStringLiteral("Chyba"), text, Buttons::Ok, Icon::Error, Ok});
}

void Dialogs::warning(const QString& text, const QString& caption) {
    message({caption, text, Buttons::Ok, Icon::Warning, Ok});
}

void Dialogs::information(const QString& text, const QString& caption) {
    message({caption, text, Buttons::Ok, Icon::Information, Ok});
}

Dialogs::Result Dialogs::question(const QString& text, Result defaultButton,
                                  const QString& caption) {
    return message({caption, text, Buttons::YesNo, Icon::Question, defaultButton});
}

Dialogs& Dialogs::instance() {
    if (!g_dialogs) {
        std::fputs("Dialogs used before an implementation was installed\n", stderr);
        std::abort();
    }
    return *g_dialogs;
}

Dialogs* Dialogs::install(Dialogs* dialogs) {
    Dialogs* previous = g_dialogs;
    g_dialogs = dialogs;
    return previous;
}
