// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/export/TextPrint.h"

#include "report/export/PrinterPort.h"

#include "sheet/TF1Book.h"
#include "support/Aliases.h"
#include "support/CommandLine.h"
#include "support/CzechText.h"
#include "support/Files.h"
#include "support/Paths.h"
#include "support/appexec.h"

QString TextPrint::spoolPath() {
    QString directory = AdresarAliasu(QStringLiteral("temp"));
    if (directory.isEmpty())
        directory = Paths::tempDir();
    return PridejLomitko(directory) + QStringLiteral("Kov_Tisk.txt");
}

void TextPrint::print(TF1Book& book, const TextPrintSettings& settings, const QString& port) {
    const QString spool = spoolPath();
    book.saveTextSpool(spool, settings);
    if (VerzePlatformy() == 1) {
        // The old family's command interpreter, with the spool and the port each one quoted
        // argument of its copy command. Never taken here: VerzePlatformy() answers 2.
        SpustPrikaz(QString(),
                    QStringLiteral("/C copy ") + CommandLine::quote(spool) + u' ' +
                        CommandLine::quote(port),
                    TWindowState::wsMinimized, true);
        return;
    }
    PrinterPort::send(spool, port);
}
