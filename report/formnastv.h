// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/TextPrintControls.h"
#include "report/core/PageSetup.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTabWidget;
class TKvComboBox;
class TKvEdit;
class TKvRadioGroup;
class TKvReal;

/// The page set-up dialog "Nastavení stránky ": on "Parametry" the header, footer, margins
/// in millimetres, page order, centring, print flags and scale of the report; on "Parametry
/// textového tisku" the text-print settings. OK checks every value first: a scale outside
/// 10..400 or a margin that is not a whole number is reported and the dialog stays open.
/// Storno and Esc cancel; Enter, Shift+Enter and the arrows move between the controls.
class TFormNastavSes : public QDialog, public TextPrintControls {
    Q_OBJECT
public:
    explicit TFormNastavSes(QWidget* parent = nullptr);

    /// Shows the values in the controls.
    void fill(const PageSetup& values);
    /// The values of the controls; a scale that is no number raises ConversionError.
    PageSetup values() const;

    /// OK: closes the dialog with OK when every value can be stored.
    void BitBtn1Click();

    QTabWidget* PC;
    TKvEdit* Ed_HlavStrany;
    TKvEdit* Ed_PataStrany;
    TKvReal* Ed_OkrHorni;
    TKvReal* Ed_OkrLevy;
    TKvReal* Ed_OkrDolni;
    TKvReal* Ed_OkrPravy;
    TKvRadioGroup* RG_PoradiTiskuStr;
    QCheckBox* Ch_CentrVodo;
    QCheckBox* Ch_CentrSvisl;
    QCheckBox* Ch_TiskMrizky;
    QCheckBox* Ch_TiskCernobily;
    QCheckBox* Ch_TiskHlavRad;
    QCheckBox* Ch_TiskHlavSloup;
    TKvReal* Ed_MerTisku;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    QWidget* parametersPage();
    QWidget* textPrintPage();
    TKvReal* marginField(const char* name);

    /// The scale as read when the dialog was filled: fit and page counts go back unchanged.
    PageSetup m_read;
};
