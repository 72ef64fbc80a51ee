// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/files/text/TextPrintSettings.h"

#include <QString>

class QCheckBox;
class QGridLayout;
class QWidget;
class TKvComboBox;
class TKvRadioGroup;

/// The controls of the text-print settings, the same in the text-print dialog and on the
/// page set-up dialog's text-print page: a form that shows them derives from this class, so
/// they stay named members of the form.
class TextPrintControls {
public:
    TKvComboBox* CB_PortTiskarny = nullptr;
    TKvRadioGroup* RG_CestinaTiskarny = nullptr;
    TKvRadioGroup* RG_CPI = nullptr;
    QCheckBox* Ch_KondenzTisk = nullptr;
    QCheckBox* Ch_StranaPredTisk = nullptr;
    QCheckBox* Ch_StranaPoTisk = nullptr;

protected:
    /// Makes the controls on the parent; the condensed-print box gets the caption.
    void createTextPrintControls(QWidget* parent, const QString& condensedCaption);
    /// Puts the port's label and the controls into rows 0 to 4 of the grid.
    void layOutTextPrintControls(QGridLayout& grid, QWidget* parent) const;
    void showTextPrint(const TextPrintSettings& settings);
    /// Stores the controls into the settings.
    void readTextPrint(TextPrintSettings& settings) const;
};

/// A check box named as the design names it.
QCheckBox* namedCheckBox(QWidget* parent, const char* name, const QString& caption);
/// A radio group with its items, the first one chosen, named as the design names it.
TKvRadioGroup* namedRadioGroup(QWidget* parent, const char* name, const QString& caption,
                               const QStringList& items);
