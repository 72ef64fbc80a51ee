// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/TNadpisy.h"

#include <QToolButton>

/// A flat speed button, 72 pixels wide, whose standard caption kind (ATitulek) sets its
/// caption, picture and hint in one step. It takes no focus; its caption's "&" letter is its
/// access key. TKvSpeed and TKvTlacitko differ only in height.
class KvSpeedButton : public QToolButton {
    Q_OBJECT

public:
    /// The stored caption kind; a new button holds tOK but shows no caption, picture or hint.
    TNadpisy ATitulek() const { return m_kind; }
    /// Writes a kind: a change is made only to or from aNic (see captionChange).
    void setATitulek(TNadpisy kind);

    /// The name of the picture last loaded from the program's pictures; empty for none.
    QString picture() const { return m_picture; }
    /// The hint text, shown as the tooltip only while ShowHint is on.
    QString Hint() const { return m_hint; }
    void setHint(const QString& hint);
    bool ShowHint() const { return m_showHint; }
    void setShowHint(bool show);

    /// At least the button's standard size (72 wide, its class's height), wider or higher
    /// when its caption needs it, so laid-out buttons keep their usual shape.
    QSize sizeHint() const override;

protected:
    KvSpeedButton(int height, QWidget* parent);

private:
    void updateToolTip();

    QSize m_standard;
    TNadpisy m_kind = TNadpisy::tOK;
    QString m_picture;
    QString m_hint;
    bool m_showHint = false;
};
