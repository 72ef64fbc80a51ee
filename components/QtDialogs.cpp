// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/QtDialogs.h"

#include "components/FontChoiceConversion.h"
#include "components/MessageBoxBuilder.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QRegularExpression>

// Runs the program's dialogs as application-modal Qt dialogs and hands back plain results, with an
// empty optional for a cancelled one. Each dialog created here asks owner() for its parent just
// before opening; a modal dialog is preferred to the active window, so a nested box lands over the
// dialog that raised it. The file dialogs share one loop, file(), which sets up a fresh
// QFileDialog each round and carries the user's choices between rounds in the caller's FileDialog.
QWidget* QtDialogs::owner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

Dialogs::Result QtDialogs::message(const Message& box) {
    const auto qt = MessageBoxBuilder::build(box, owner());
    qt->exec();
    return MessageBoxBuilder::result(*qt);
}

std::optional<QString> QtDialogs::input(const QString& caption, const QString& prompt,
                                        const QString& value) {
    QInputDialog qt(owner());
    qt.setWindowModality(Qt::ApplicationModal);
    qt.setWindowTitle(caption);
    qt.setLabelText(prompt);
    qt.setTextValue(value);
    qt.setOkButtonText(QStringLiteral("OK"));
    qt.setCancelButtonText(QStringLiteral("Storno"));
    // Cancelling gives no value, while OK on an emptied field gives an empty string; callers can
    // tell the two apart.
    if (qt.exec() != QDialog::Accepted)
        return std::nullopt;
    return qt.textValue();
}

void QtDialogs::setUpFileDialog(QFileDialog& qt, const FileDialog& dialog, bool save) {
    qt.setWindowModality(Qt::ApplicationModal);
    qt.setWindowTitle(dialog.caption);
    qt.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    qt.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Overwriting is asked in our own (Czech) box after the dialog closes.
    qt.setOption(QFileDialog::DontConfirmOverwrite);
    qt.setLabelText(QFileDialog::LookIn,
                    save ? QStringLiteral("&Uložit do:") : QStringLiteral("Oblast &hledání:"));
    qt.setLabelText(QFileDialog::FileName, QStringLiteral("&Název souboru:"));
    qt.setLabelText(QFileDialog::FileType,
                    save ? QStringLiteral("Uložit jako &typ:") : QStringLiteral("Soubory &typu:"));
    qt.setLabelText(QFileDialog::Accept,
                    save ? QStringLiteral("&Uložit") : QStringLiteral("&Otevřít"));
    qt.setLabelText(QFileDialog::Reject, QStringLiteral("Storno"));
    if (!dialog.filters.isEmpty()) {
        qt.setNameFilters(dialog.filters);
        // An index outside the list is ignored and leaves Qt's own selection.
        if (dialog.filterIndex >= 0 && dialog.filterIndex < dialog.filters.size())
            qt.selectNameFilter(dialog.filters.at(dialog.filterIndex));
    }
    // Qt gets the suffix without its dot, so ".xlsx" is passed as "xlsx". An empty suffix also
    // switches off the following of the filter below, and names are then left as typed.
    QString suffix = dialog.defaultSuffix;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    qt.setDefaultSuffix(suffix);
    if (!suffix.isEmpty()) {
        // A name typed without a suffix gets the one of the file type chosen.
        const auto followFilter = [&qt](const QString& filter) {
            // A filter without a usable suffix, such as "*.*", keeps the previous one: going from
            // "*.txt" to "*.*" still adds "txt".
            const QString own = filterSuffix(filter);
            if (!own.isEmpty())
                qt.setDefaultSuffix(own);
        };
        // Called once by hand because the filter selected above was chosen before the connection
        // exists. The lambda holds a reference to the dialog, which is also the connection's
        // context, so the connection ends with it.
        followFilter(qt.selectedNameFilter());
        QObject::connect(&qt, &QFileDialog::filterSelected, &qt, followFilter);
    }
    // A proposed name with a directory of its own opens there.
    const QFileInfo proposed(dialog.fileName);
    // With the name "/data/out.txt" the dialog opens in "/data" and proposes "out.txt", whatever
    // directory was given; a bare name keeps the given directory.
    QString directory = dialog.directory;
    if (!dialog.fileName.isEmpty() && dialog.fileName.contains(QLatin1Char('/')))
        directory = proposed.absolutePath();
    if (!directory.isEmpty())
        qt.setDirectory(directory);
    if (!dialog.fileName.isEmpty())
        qt.selectFile(proposed.fileName());
}

// Only the first match counts, so "Text (*.txt *.csv)" gives "txt". The pattern object is static
// and built once.
QString QtDialogs::filterSuffix(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

int QtDialogs::chosenFilter(const QFileDialog& qt, const FileDialog& dialog) {
    // The match is on the filter's whole text, so of two identical filters the first index is
    // returned.
    const int index = dialog.filters.indexOf(qt.selectedNameFilter());
    return index >= 0 ? index : dialog.filterIndex;
}

std::optional<QString> QtDialogs::file(FileDialog& dialog, bool save) {
    // Repeats only while the user refuses to replace an existing file; cancelling the file dialog
    // leaves the loop at any round.
    for (;;) {
        QFileDialog qt(owner());
        setUpFileDialog(qt, dialog, save);
        if (qt.exec() != QDialog::Accepted || qt.selectedFiles().isEmpty())
            return std::nullopt;
        // Stored before the replace question, so a refused round reopens with the filter the user
        // had chosen. The caller sees this change too.
        dialog.filterIndex = chosenFilter(qt, dialog);
        const QString path = qt.selectedFiles().constFirst();
        if (!save || !QFileInfo::exists(path) ||
            Dialogs::instance().confirmReplace(dialog.caption, path))
            return path;
        // The full path also makes the next round open in that file's directory. It stays in the
        // caller's FileDialog even if the next round is cancelled.
        dialog.fileName = path; // asked again, starting from the name refused
    }
}

std::optional<QString> QtDialogs::openFile(FileDialog& dialog) {
    return file(dialog, false);
}

std::optional<QString> QtDialogs::saveFile(FileDialog& dialog) {
    return file(dialog, true);
}

std::optional<Dialogs::FontChoice> QtDialogs::chooseFont(const QString& caption,
                                                         const FontChoice& initial) {
    QFontDialog qt(toQFont(initial), owner());
    qt.setWindowModality(Qt::ApplicationModal);
    qt.setWindowTitle(caption);
    // The caption is changed on the dialog's own button box; if no such box or Cancel button is
    // found, the text stays as it is.
    if (auto* buttons = qt.findChild<QDialogButtonBox*>()) {
        if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setText(QStringLiteral("Storno"));
    }
    if (qt.exec() != QDialog::Accepted)
        return std::nullopt;
    return toFontChoice(qt.selectedFont());
}

// The dialog belongs to the caller, and its exec() code is returned unchanged.
int QtDialogs::run(QDialog& dialog) {
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec();
}
