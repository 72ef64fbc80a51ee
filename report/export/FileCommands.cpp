// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/export/FileCommands.h"

#include "report/core/SheetDialog.h"
#include "report/export/ExportPaths.h"
#include "sheet/EF1Canceled.h"
#include "sheet/F1FileType.h"
#include "sheet/TF1Book.h"
#include "support/Dialogs.h"

#include <QDir>
#include <QFileInfo>

FileCommands::FileCommands(TF1Book& book, QObject* owner) : m_book(book), m_owner(owner) {
    m_exeFileExcel.setAssociate(true);
    m_exeFileExcel.setWait(false);
}

void FileCommands::longWork(const std::function<void()>& work) const {
    if (m_waiting)
        m_waiting(work);
    else
        work();
}

void FileCommands::SpeedButton4Click() {
    runSheetDialog([this] {
        QString name;
        m_book.OpenFileDialog(QStringLiteral("Otevři svou sestavu"), m_owner, name);
        int type = 0;
        longWork([&] { m_book.LoadFile(name, type); });
    });
}

void FileCommands::SpeedButton5Click() {
    runSheetDialog([this] {
        QString name = QStringLiteral("Sestava1");
        int type = F1FileExcel97;
        m_book.SaveFileDialog(QStringLiteral("Ulož si svou sestavu jako"), name, type);
        longWork([&] { m_book.SaveFile(name, type); });
    });
}

void FileCommands::Ulojakotext1Click() {
    Dialogs::FileDialog dialog;
    dialog.caption = QStringLiteral("Uložit jako"); // the title of an untitled save dialog
    dialog.filters = {QStringLiteral("textový soubor (*.txt)")};
    QString name;
    for (;;) {
        const auto chosen = Dialogs::instance().saveFile(dialog);
        if (!chosen)
            return;
        name = textFileName(*chosen);
        // The dialog asked about the name as typed; a name that got ".txt" is asked here.
        if (name == *chosen || !QFileInfo::exists(name) ||
            Dialogs::instance().confirmReplace(dialog.caption, name))
            break;
        dialog.fileName = *chosen; // asked again, starting from the name refused
    }
    try {
        longWork([&] { m_book.saveText(name); });
    } catch (const EF1Error& e) {
        Dialogs::instance().error(e.message());
    }
}

void FileCommands::Excel1Click() {
    const QString path = excelFilePath();
    try {
        longWork([&] {
            // The Temp directory of a first start is made when it is first needed.
            QDir().mkpath(QFileInfo(path).absolutePath());
            m_book.SaveFile(path, F1FileExcel97);
        });
    } catch (const std::exception&) {
        // Whatever stopped the file, the user is told it could not be made.
        Dialogs::instance().warning(QStringLiteral("Nelze vytvořit soubor pro aplikaci \"Excel\""),
                                    QStringLiteral("Varování"));
        return;
    }
    m_exeFileExcel.setCommandLine(path);
    if (!m_exeFileExcel.Execute())
        Dialogs::instance().error(QStringLiteral("Aplikaci \"Excel\" se nepodařilo otevřít"));
}
