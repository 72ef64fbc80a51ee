// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/KvSpeedButton.h"

#include "components/KvPictures.h"

// A flat tool button that takes no focus and whose picture, caption and hint can be set together
// by kind. The height given here and a width of 72 are its starting size and the least its size
// hint asks for.
KvSpeedButton::KvSpeedButton(int height, QWidget* parent)
    : QToolButton(parent), m_standard(72, height) {
    resize(m_standard);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
}

// The change depends on the old kind as well, so m_kind is replaced last. Parts the change leaves
// unset keep their present value.
void KvSpeedButton::setATitulek(TNadpisy kind) {
    const CaptionChange change = captionChange(m_kind, kind);
    if (change.picture) {
        m_picture = *change.picture;
        setIcon(KvPictures::picture(m_picture));
    }
    if (change.showHint)
        m_showHint = *change.showHint;
    if (change.hint)
        m_hint = *change.hint;
    if (change.caption)
        setText(*change.caption);
    updateToolTip();
    m_kind = change.kind;
}

void KvSpeedButton::setHint(const QString& hint) {
    m_hint = hint;
    updateToolTip();
}

void KvSpeedButton::setShowHint(bool show) {
    m_showHint = show;
    updateToolTip();
}

void KvSpeedButton::updateToolTip() {
    // An empty tool tip shows nothing, while m_hint stays stored for when hints are switched on
    // again.
    setToolTip(m_showHint ? m_hint : QString());
}

QSize KvSpeedButton::sizeHint() const {
    return QToolButton::sizeHint().expandedTo(m_standard);
}
