// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Keys.h"

#include "support/CzechText.h"
#include "support/Dialogs.h"

namespace {

// Looks a key name up in a fixed table of Czech questions, shows the matching one as a message box
// and hands its result back as a plain number. A row holds all that differs between the boxes, so
// a further question needs just a further row. The key tests at the end are independent of the
// table.
struct KeyQuestion {
    const char* key;
    const char* text;
    bool information;
    // The button preselected in the box: No for F3 and F7, which discard changes, and Yes for the
    // other questions.
    Dialogs::Result defaultButton;
};

constexpr KeyQuestion kQuestions[] = {
    {"F2", "Opravdu si přejete uložit změny?", false, Dialogs::Yes},
    {"F3", "Opravdu si přejete stornovat změny a přerušit editaci?", false, Dialogs::No},
    {"F5", "Opravdu chcete smazat aktuální řádek?", false, Dialogs::Yes},
    {"F6", "Opravdu si přejete uložit změny a pokračovat dalším dokladem?", false, Dialogs::Yes},
    {"F7", "Opravdu si přejete stornovat změny, přerušit editaci? a pokračovat dalším dokladem",
     false, Dialogs::No},
    {"STR", "Strukrura dat byla úspěšně prověřena", true, Dialogs::Ok},
};

} // namespace

int PotvrdKlavesu(const QString& keyName) {
    // The table keys are in capitals, so "f2" must become "F2" before the exact comparison below.
    const QString key = VelkaPismenaCZ(keyName);
    for (const KeyQuestion& q : kQuestions) {
        if (key != QLatin1String(q.key))
            continue;
        Dialogs::Message box;
        box.text = QString::fromUtf8(q.text);
        box.caption = q.information ? QStringLiteral("Informace") : QStringLiteral("Dotaz");
        box.buttons = q.information ? Dialogs::Buttons::Ok : Dialogs::Buttons::YesNo;
        box.icon = q.information ? Dialogs::Icon::Information : Dialogs::Icon::Question;
        box.defaultButton = q.defaultButton;
        return Dialogs::instance().message(box);
    }
    return 0;
}

bool JeMezernik(int key) {
    return key == Qt::Key_Space;
}

bool JeAltH(int key, Qt::KeyboardModifiers modifiers) {
    // Only Alt is tested, so Ctrl+Alt+H passes as well.
    return key == Qt::Key_H && modifiers.testFlag(Qt::AltModifier);
}

bool JeEscape(int key) {
    return key == Qt::Key_Escape;
}

bool JeEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
