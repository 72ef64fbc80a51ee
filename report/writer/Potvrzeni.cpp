#include "report/writer/Potvrzeni.h"

#include "support/Dialogs.h"

bool Potvrzeni(const QString& text) {
    return Dialogs::instance().question(text, Dialogs::Yes, QStringLiteral("Potvrzení")) ==
           Dialogs::Yes;
}
