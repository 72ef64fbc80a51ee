// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPushButton;
class QScrollArea;
class TKvRadioGroup;
class TLabel3D;

/// The choice of the default template: one radio button per template in a scrolling box,
/// the current default checked. "OK - F2" confirms, "Storno - F3" and Esc cancel; Enter,
/// Shift+Enter and the arrows move between the controls.
class TFormVychozi : public QDialog {
    Q_OBJECT
public:
    explicit TFormVychozi(QWidget* parent = nullptr);

    /// Fills the radio group with the names (17 pixels a name and 25 more) and checks the
    /// one equal to current, if any.
    void setTemplates(const QStringList& names, const QString& current);
    /// The checked name; empty when none is.
    QString chosen() const;

    TLabel3D* Label3D1;
    QScrollArea* ScrollBox1;
    TKvRadioGroup* RadioGroup1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};
