// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Dialogs.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {
// Not owned; null until install() is called.
Dialogs* g_dialogs = nullptr;
}

void Dialogs::error(const QString& text) {
    // This helper and the ones below go through the virtual message(), so an installed
    // implementation receives their boxes too.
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

bool Dialogs::confirmReplace(const QString& caption, const QString& path) {
    // No is the default button, so accepting the default keeps the existing file.
    const Message box{caption,
                      QStringLiteral("Soubor %1 již existuje.\rChcete jej nahradit?")
                          .arg(QFileInfo(path).fileName()),
                      Buttons::YesNo, Icon::Warning, No};
    // Any result other than Yes counts as a refusal.
    return message(box) == Yes;
}

Dialogs& Dialogs::instance() {
    // Stops the program at once instead of throwing, so no handler for Error can hide the missing
    // install().
    if (!g_dialogs) {
        std::fputs("Dialogs used before an implementation was installed\n", stderr);
        std::abort();
    }
    return *g_dialogs;
}

Dialogs* Dialogs::install(Dialogs* dialogs) {
    // Handing back the old pointer lets the caller reinstall it later.
    Dialogs* previous = g_dialogs;
    g_dialogs = dialogs;
    return previous;
}
