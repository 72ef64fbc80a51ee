// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TKvEdit;
class TKvRadioGroup;
class TKvReal;
struct SearchCondition;

/// The find dialog "Hledání" of marking and searching: a range of numbers ("Od", "Do", four
/// decimals) or a text (at most 25 characters, optionally case-blind), and for marking the
/// box "Skrýt neoznačené řádky". "&Hledat" confirms, "Storno" and Esc cancel; Enter moves to
/// the next control.
class TFormHledej : public QDialog {
    Q_OBJECT
public:
    explicit TFormHledej(QWidget* parent = nullptr);

    /// Fills the controls from the condition.
    void load(const SearchCondition& condition);
    /// Stores the controls into the condition (the bounds read as amounts).
    void store(SearchCondition& condition);

    /// Shows the number fields for item 0, the text fields otherwise.
    void RadioGroup1Click();
    /// Leaving "Od" while "Do" is zero: "Do" takes the value of "Od".
    void Field1Exit();
    void BitBtn1Click();

    TKvRadioGroup* RadioGroup1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    TKvReal* Field1;
    QLabel* Label2;
    TKvReal* Field2;
    QGroupBox* GroupBox3;
    QLabel* Label3;
    TKvEdit* OField1;
    QCheckBox* CheckBox1;
    QCheckBox* ChSkryjRadek;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
