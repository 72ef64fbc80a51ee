#include "report/writer/Potvrzeni.h"

#include "support/Dialogs.h"

bool Potvrzeni(const QString& text) {
    Dialogs::Message box;
    box.caption = QStringLiteral("Potvrzení");
    box.text = text;
    box.buttons = Dialogs::Buttons::YesNo;
    box.icon = Dialogs::Icon::Question;
    box.defaultButton = Dialogs::Yes;
    return Dialogs::instance().message(box) == Dialogs::Yes;
}
