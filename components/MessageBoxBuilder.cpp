// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/MessageBoxBuilder.h"

#include <QAbstractButton>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

// Turns a Dialogs::Message into a QMessageBox, and the finished box back into a Dialogs::Result.
// Both directions share the table kButtons: build() searches it by result to add and caption
// buttons, result() searches it by standard button. The box is run by the caller between the two
// calls and must still exist when result() reads it.
struct ButtonKind {
    Dialogs::Result result;
    QMessageBox::StandardButton standard;
    const char* caption;
};

// Each result and each standard button has one row, so a search either way has a single answer.
// The first row is also kindOf()'s fallback, so reordering the table can change that. The captions
// are read as UTF-8.
constexpr ButtonKind kButtons[] = {
    {Dialogs::Ok, QMessageBox::Ok, "OK"},
    {Dialogs::Cancel, QMessageBox::Cancel, "Storno"},
    {Dialogs::Abort, QMessageBox::Abort, "&Přerušit"},
    {Dialogs::Retry, QMessageBox::Retry, "&Opakovat"},
    {Dialogs::Ignore, QMessageBox::Ignore, "&Ignorovat"},
    {Dialogs::Yes, QMessageBox::Yes, "&Ano"},
    {Dialogs::No, QMessageBox::No, "&Ne"},
};

// The order matters: build() takes the first entry when the wanted default is not offered. Every
// path returns at least one button, which keeps the front() call there valid.
std::vector<Dialogs::Result> buttonsOf(Dialogs::Buttons buttons) {
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        return {Dialogs::Ok};
    case Dialogs::Buttons::OkCancel:
        return {Dialogs::Ok, Dialogs::Cancel};
    case Dialogs::Buttons::YesNo:
        return {Dialogs::Yes, Dialogs::No};
    case Dialogs::Buttons::YesNoCancel:
        return {Dialogs::Yes, Dialogs::No, Dialogs::Cancel};
    case Dialogs::Buttons::AbortRetryIgnore:
        return {Dialogs::Abort, Dialogs::Retry, Dialogs::Ignore};
    case Dialogs::Buttons::RetryCancel:
        return {Dialogs::Retry, Dialogs::Cancel};
    }
    return {Dialogs::Ok};
}

const ButtonKind& kindOf(Dialogs::Result result) {
    for (const ButtonKind& kind : kButtons)
        if (kind.result == result)
            return kind;
    return kButtons[0];
}

QMessageBox::Icon iconOf(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Error:
        return QMessageBox::Critical;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString MessageBoxBuilder::lineBreaks(const QString& text) {
    QString out = text;
    // The pair goes first: "a\r\nb" becomes "a\nb", whereas replacing the lone CR first would
    // leave two line feeds.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

std::unique_ptr<QMessageBox> MessageBoxBuilder::build(const Dialogs::Message& box,
                                                      QWidget* parent) {
    auto result = std::make_unique<QMessageBox>(parent);
    result->setWindowModality(Qt::ApplicationModal);
    result->setWindowTitle(box.caption);
    // Plain text: a message may quote a user's data, which must not be read as markup.
    result->setTextFormat(Qt::PlainText);
    result->setText(lineBreaks(box.text));
    result->setIcon(iconOf(box.icon));
    const std::vector<Dialogs::Result> buttons = buttonsOf(box.buttons);
    for (Dialogs::Result r : buttons) {
        const ButtonKind& kind = kindOf(r);
        QAbstractButton* button = result->addButton(kind.standard);
        // A standard button arrives with Qt's own text, so the caption can only be set after
        // adding it.
        button->setText(QString::fromUtf8(kind.caption));
    }
    // A default the box does not offer falls back to its first button, as the platform does.
    const Dialogs::Result wanted =
        std::find(buttons.begin(), buttons.end(), box.defaultButton) != buttons.end()
            ? box.defaultButton
            : buttons.front();
    // For example, Buttons::YesNo with Cancel as its default ends on Yes. The button must already
    // be in the box to be found here.
    result->setDefaultButton(kindOf(wanted).standard);
    return result;
}

Dialogs::Result MessageBoxBuilder::result(const QMessageBox& box) {
    QAbstractButton* pressed = box.clickedButton();
    if (!pressed)
        pressed = box.escapeButton();
    // With no button to go by, NoButton matches no row and the answer is Cancel, even for a box
    // that offers no Cancel.
    const QMessageBox::StandardButton standard =
        pressed ? box.standardButton(pressed) : QMessageBox::NoButton;
    for (const ButtonKind& kind : kButtons)
        if (kind.standard == standard)
            return kind.result;
    return Dialogs::Cancel;
}
