// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TKvReal.h"

#include "components/ApplicationErrors.h"
#include "components/ConversionError.h"
#include "components/KvRealLogic.h"
#include "components/TypedCharacter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

// Edits a number whose only store is the field's text. Typed characters pass through
// KvRealLogic::filterChar, and UpravText() brings the whole text to normal form before each read
// and after each value set by the program. Leaving the field does a read too, so bad text is
// corrected and reported then.
TKvReal::TKvReal(QWidget* parent) : QLineEdit(parent), m_colours(*this) {
    resize(105, 21);
    setText(QStringLiteral("0"));
}

QChar TKvReal::separator() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

void TKvReal::setDecimalPlaces(int places) {
    m_decimalPlaces = std::max(places, 0);
    UpravText();
}

// Unlike setDecimalPlaces(), this leaves the text alone; the new setting shows at the next
// UpravText().
void TKvReal::setDorovnavatNuly(bool pad) {
    m_dorovnavatNuly = pad;
}

void TKvReal::UpravText() {
    const QString normal =
        KvRealLogic::normalise(text(), m_decimalPlaces, m_dorovnavatNuly, separator());
    if (normal != text())
        setText(normal);
}

// Shared by both readers: normalises, reads, and on text that is no number resets the field before
// passing the same exception on. For other reasons the text stays for the user to correct.
template <typename Read> auto TKvReal::read(Read reader) {
    UpravText();
    try {
        return reader(text(), separator());
    } catch (const ConversionError& e) {
        if (e.reason() == ConversionError::Reason::NotANumber)
            setText(QStringLiteral("0"));
        throw;
    }
}

Amount TKvReal::Castka() {
    return read(&KvRealLogic::readAmount);
}

int TKvReal::CeleCislo() {
    return read(&KvRealLogic::readWholeNumber);
}

void TKvReal::NastavCastku(Amount amount) {
    setText(KvRealLogic::amountText(amount, separator()));
    UpravText();
}

void TKvReal::NastavCeleCislo(int value) {
    setText(QString::number(value));
    UpravText();
}

// Counts in the text as it stands, without normalising it first.
int TKvReal::PocetDesetin() const {
    return KvRealLogic::decimalCount(text(), separator());
}

void TKvReal::keyPressEvent(QKeyEvent* event) {
    const std::optional<QChar> typed = typedCharacter(*event);
    if (isReadOnly() || !typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (*typed == QLatin1Char('\r') || *typed == QLatin1Char('\x1b')) {
        // Never typed into the field; the dialog around it may still act on the key.
        event->ignore();
        return;
    }
    // Accepted even if the filter refuses the character, so a refused key does not travel on to
    // the dialog.
    event->accept();
    const auto accepted = KvRealLogic::filterChar(*typed, text(), m_decimalPlaces, separator());
    if (accepted == QLatin1Char('\b'))
        backspace(); // Ctrl+H types a backspace
    else if (accepted)
        insert(QString(*accepted));
}

void TKvReal::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_colours.enter())
        selectAll();
}

void TKvReal::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!m_colours.leave(*event))
        return;
    try {
        // Called for its effects, not its value: it normalises the text and checks it. The
        // exception is shown here because it must not escape into Qt's event loop.
        Castka();
    } catch (const std::exception& e) {
        showApplicationError(e);
    }
}
