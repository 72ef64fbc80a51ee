// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Execfile.h"

#include <QString>

#include <functional>

class QObject;
class TF1Book;

/// The report viewer's commands that hand the report over as a file: open and save in the
/// spreadsheet's own formats, save as fixed-width text, and open in the program the desktop
/// associates with .xls files. Each runs whole, asking through the sheet's file dialogs or
/// Dialogs and showing its own error boxes; errors it does not expect pass to the caller.
class FileCommands {
public:
    /// Works on the book (not owned); the owner is handed to the open dialog.
    explicit FileCommands(TF1Book& book, QObject* owner = nullptr);

    /// "Otevři ...": the sheet's open dialog ("Otevři svou sestavu"), then the whole book
    /// is replaced by the file. A cancelled dialog shows nothing; any other failure of the
    /// sheet shows "Chyba: " and its message, and the book stays as it was.
    void SpeedButton4Click();
    /// "Ulož ...": the sheet's save dialog ("Ulož si svou sestavu jako", starting with the
    /// name "Sestava1") gives the name and the file type; the whole book is written. Cancel
    /// and failures as for opening.
    void SpeedButton5Click();
    /// "Ulož jako text ...": a save dialog for text files; ".txt" is appended to a file name
    /// without a full stop, and replacing a file of that name is asked about as the dialog
    /// asks about the name typed (No shows the dialog again); the report is written as
    /// fixed-width text, whole or not at all.
    /// A file that cannot be written shows the error box with the message naming it.
    void Ulojakotext1Click();
    /// "Excel ...": writes the book as .xls to excelFilePath() and starts it in the
    /// associated program without waiting. A file that cannot be written gives the warning
    /// "Nelze vytvořit soubor pro aplikaci "Excel"" and nothing is started; a failed start
    /// gives the error box "Aplikaci "Excel" se nepodařilo otevřít".
    void Excel1Click();

    /// The launcher of the "Excel ..." command (Associate on, Wait off).
    TExecFile& ExeFileExcel() { return m_exeFileExcel; }

    /// Runs a piece of long work (reading or writing a file); the window passes one that
    /// shows the hourglass meanwhile. Without it the work simply runs.
    using Waiting = std::function<void(const std::function<void()>& work)>;
    void setWaiting(Waiting waiting) { m_waiting = std::move(waiting); }

private:
    void longWork(const std::function<void()>& work) const;

    TF1Book& m_book;
    QObject* m_owner;
    TExecFile m_exeFileExcel;
    Waiting m_waiting;
};
