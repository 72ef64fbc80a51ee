// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/PisarSestavy.h"

#include "report/core/Sestava.h"
#include "report/writer/ProhlizecSestavy.h"
#include "report/writer/PrubehSestavy.h"
#include "report/writer/ZapisVet.h"

#include "db/sql/Dataset.h"
#include "support/Dialogs.h"

namespace {

/// Keeps the dataset's attached controls quiet while the report is written and gives the
/// dataset back at its bookmarked record, however the writing ends.
class ZamceniDat {
public:
    explicit ZamceniDat(Dataset& dataset) : m_dataset(dataset), m_zalozka(dataset.bookmark()) {
        m_dataset.disableControls();
    }
    /// The normal end: controls back on, the bookmarked record current again.
    void Uvolni() {
        m_uvolneno = true;
        m_dataset.enableControls();
        m_dataset.gotoBookmark(m_zalozka);
    }
    ~ZamceniDat() {
        if (m_uvolneno)
            return;
        m_dataset.enableControls();
        try {
            m_dataset.gotoBookmark(m_zalozka);
        } catch (...) {
            // An error is already on its way to the user; this one must not replace it.
        }
    }
    ZamceniDat(const ZamceniDat&) = delete;
    ZamceniDat& operator=(const ZamceniDat&) = delete;

private:
    Dataset& m_dataset;
    Dataset::Bookmark m_zalozka;
    bool m_uvolneno = false;
};

} // namespace

PisarSestavy::PisarSestavy(PrubehSestavy& prubeh, TvorbaProhlizece vytvorProhlizec)
    : m_prubeh(prubeh), m_vytvorProhlizec(std::move(vytvorProhlizec)) {}

bool PisarSestavy::Potvrzeno() const {
    return Dialogs::instance().question(QStringLiteral("Chcete zobrazit v prohlížeči tyto data?"),
                                        Dialogs::No, QStringLiteral("Opis vět")) == Dialogs::Yes;
}

void PisarSestavy::OpisVet(Dataset* dataset, const QString& nazev, const QString& poznamka) {
    if (!dataset || !Potvrzeno())
        return;
    ZamceniDat zamceni(*dataset);
    std::unique_ptr<ProhlizecSestavy> prohlizec;
    m_prubeh.UkazPrubeh(QStringLiteral(" Zapisuji ") + nazev + QStringLiteral(" do prohlížeče "),
                        false);
    try {
        prohlizec = m_vytvorProhlizec();
        Sestava& sestava = prohlizec->sestava();
        sestava.stav().JmenoSestavy = PredponaJmena + nazev;
        sestava.stav().AliasHistorie = AliasHistorie;
        sestava.stav().CisloSestavy = QStringLiteral("0");
        ZapisVet(*dataset, sestava, m_prubeh).Zapis(nazev, poznamka);
    } catch (...) {
        m_prubeh.UkazPrubeh(QString(), true);
        throw;
    }
    m_prubeh.UkazPrubeh(QString(), true);
    prohlizec->sestava().ZapamatujSirky();
    prohlizec->ZobrazModalne();
    prohlizec.reset();
    zamceni.Uvolni();
}
