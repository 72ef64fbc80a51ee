// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/export/SouboroveOperace.h"

#include "report/export/CestyExportu.h"
#include "sheet/EF1Canceled.h"
#include "sheet/F1FileType.h"
#include "sheet/TF1Book.h"
#include "sheet/files/text/TextExport.h"
#include "support/Dialogs.h"

#include <QDir>
#include <QFileInfo>

// Runs the viewer's file commands on one shared book: opening a report, saving it, writing it as
// text and handing it to Excel. Each command settles the file name first and then passes the
// lengthy part to dlouhaPrace. The two commands that use the sheet's own dialogs run inside
// dialogListu, which ends them quietly on a cancel; the other two report their errors themselves.
SouboroveOperace::SouboroveOperace(TF1Book& book, QObject* vlastnik)
    : m_book(book), m_vlastnik(vlastnik) {
    m_exeFileExcel.setAssociate(true);
    m_exeFileExcel.setWait(false);
}

// Exceptions other than these two kinds pass through to the caller. A throw leaves the rest of
// volani undone, so a cancelled dialog means no load or save.
void SouboroveOperace::dialogListu(const std::function<void()>& volani) {
    try {
        volani();
    } catch (const EF1Canceled&) {
        // The user cancelled the sheet's dialog: nothing to say.
    } catch (const EF1Error& e) {
        Dialogs::instance().error(QStringLiteral("Chyba: ") + e.message());
    }
}

// The work captures its caller's local variables by reference, so an m_cekani handler has to run
// it before returning and must not keep it for later.
void SouboroveOperace::dlouhaPrace(const std::function<void()>& prace) const {
    if (m_cekani)
        m_cekani(prace);
    else
        prace();
}

void SouboroveOperace::SpeedButton4Click() {
    dialogListu([this] {
        QString jmeno;
        m_book.OpenFileDialog(QStringLiteral("Otevři svou sestavu"), m_vlastnik, jmeno);
        int typ = 0;
        dlouhaPrace([&] { m_book.LoadFile(jmeno, typ); });
    });
}

void SouboroveOperace::SpeedButton5Click() {
    dialogListu([this] {
        // Starting values for the dialog; the save uses whatever the two variables hold
        // afterwards.
        QString jmeno = QStringLiteral("Sestava1");
        int typ = F1FileExcel97;
        m_book.SaveFileDialog(QStringLiteral("Ulož si svou sestavu jako"), jmeno, typ);
        dlouhaPrace([&] { m_book.SaveFile(jmeno, typ); });
    });
}

void SouboroveOperace::Ulojakotext1Click() {
    Dialogs::FileDialog dialog;
    dialog.caption = QStringLiteral("Uložit jako"); // the title of an untitled save dialog
    dialog.filters = {QStringLiteral("textový soubor (*.txt)")};
    const auto zvoleno = Dialogs::instance().saveFile(dialog);
    if (!zvoleno)
        return;
    try {
        const QString jmeno = JmenoTextovehoSouboru(*zvoleno);
        dlouhaPrace([&] { TextExport::ZapisText(m_book.workbook(), jmeno, false); });
    } catch (const EF1Error& e) {
        Dialogs::instance().error(e.message());
    }
}

void SouboroveOperace::Excel1Click() {
    const QString cesta = CestaProExcel();
    try {
        dlouhaPrace([&] {
            // The Temp directory of a first start is made when it is first needed.
            QDir().mkpath(QFileInfo(cesta).absolutePath());
            m_book.SaveFile(cesta, F1FileExcel97);
        });
    } catch (const std::exception&) {
        // Whatever stopped the file, the user is told it could not be made.
        Dialogs::instance().warning(QStringLiteral("Nelze vytvořit soubor pro aplikaci \"Excel\""),
                                    QStringLiteral("Varování"));
        // Without this return Excel would be started on a file that is absent or stale.
        return;
    }
    m_exeFileExcel.setCommandLine(cesta);
    if (!m_exeFileExcel.Execute())
        Dialogs::instance().error(QStringLiteral("Aplikaci \"Excel\" se nepodařilo otevřít"));
}
