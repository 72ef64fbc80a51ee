// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Dialogs.h"

class QFileDialog;
class QWidget;

/// The Dialogs of the running program: Qt message, input, file and font dialogs, all modal
/// and owned by the application (placed over its active window).
class QtDialogs : public Dialogs {
public:
    Result message(const Message& box) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& value) override;
    std::optional<QString> openFile(FileDialog& dialog) override;
    std::optional<QString> saveFile(FileDialog& dialog) override;
    std::optional<FontChoice> chooseFont(const QString& caption,
                                         const FontChoice& initial) override;
    int run(QDialog& dialog) override;

    /// Sets a Qt file dialog up from our description: caption, directory, proposed name,
    /// filters with the chosen one selected, default suffix, Czech labels; an open dialog
    /// asks for an existing file, a save dialog leaves the overwrite question to us.
    static void setUpFileDialog(QFileDialog& qt, const FileDialog& dialog, bool save);
    /// The suffix of a filter's first pattern ("xlsx" of "Excel 2007 (*.xlsx)"); empty when
    /// the pattern has none ("*.*").
    static QString filterSuffix(const QString& filter);
    /// The index of the filter the user ended on, or the one proposed when it is unknown.
    static int chosenFilter(const QFileDialog& qt, const FileDialog& dialog);

private:
    std::optional<QString> file(FileDialog& dialog, bool save);
    /// The window our dialogs are placed over: the active modal dialog or the active window.
    static QWidget* owner();
};
