// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/KvSpeedButton.h"

#include "components/KvObrazky.h"

KvSpeedButton::KvSpeedButton(int height, QWidget* parent)
    : QToolButton(parent), m_standard(72, height) {
    resize(m_standard);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
}

void KvSpeedButton::setATitulek(TNadpisy druh) {
    const ZmenaTitulku zmena = zapisTitulku(m_druh, druh);
    if (zmena.obrazek) {
        m_obrazek = *zmena.obrazek;
        setIcon(KvObrazky::obrazek(m_obrazek));
    }
    if (zmena.ukazNapovedu)
        m_showHint = *zmena.ukazNapovedu;
    if (zmena.napoveda)
        m_hint = *zmena.napoveda;
    if (zmena.titulek)
        setText(*zmena.titulek);
    updateToolTip();
    m_druh = zmena.druh;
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
    setToolTip(m_showHint ? m_hint : QString());
}

QSize KvSpeedButton::sizeHint() const {
    return QToolButton::sizeHint().expandedTo(m_standard);
}
