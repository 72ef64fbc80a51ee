// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/TextPrintControls.h"

#include <QDialog>

class TF1Book;
class TKvSpeed;
class TKvTlacitko;

/// "Nastav parametry pro textový tisk": the port, code page, pitch, condensed print and
/// form feeds of a text print, shown from the report's settings. "&OK" stores them into the
/// report and prints (TiskniText); an error leaves the dialog open with the settings stored.
/// "&Storno", F3 and Esc store nothing. Enter and Shift+Enter move between the controls; F2
/// presses "&OK".
class TFormTextTisk : public QDialog, public TextPrintControls {
    Q_OBJECT
public:
    /// Works on the report's settings and sheet (neither owned).
    TFormTextTisk(TextPrintSettings& settings, TF1Book& book, QWidget* parent = nullptr);

    /// Copies the report's settings into the controls (done when created).
    void FormShow();
    /// TiskniText, then closes with OK; an error is shown and the dialog stays.
    void TlOkClick();
    void TlStornClick();
    /// Stores the controls into the report's settings, writes the spool and sends it.
    void TiskniText();

    TKvSpeed* TlOk;
    TKvTlacitko* TlStorn;

private:
    TextPrintSettings& m_settings;
    TF1Book& m_book;
};
