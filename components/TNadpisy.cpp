// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TNadpisy.h"

#include <iterator>

namespace {

struct Nadpis {
    const char* titulek;
    const char* obrazek; ///< nullptr: the button keeps its picture
    const char* napoveda;
};

// In the order of TNadpisy.
constexpr Nadpis kNadpisy[] = {
    {"&OK", "tOK", ""},
    {"&Storno", "tStorno", ""},
    {"&Zavřít", "tZavrit", ""},
    {"&Vytvořit", "tVytvorit", "Vytvoření sestavy"},
    {"Původní", "tPuvodni", "Nastavení původních hodnot"},
    {"Náh&led", "tNahled", "Náhled na setavu"},
    {"&Přidat", "tPridat", "Přidání nového dokladu"},
    {"&Editovat", "tEditovat", "Editace dokladu"},
    {"&Načíst", "tNacist", "Aktualizace dat ze sítě"},
    {"&Konec", "tKonec", "Ukončení práce"},
    {"&Tisk", "tTisk", ""},
    {"Řa&da", "tRada", "Výběr řady dokladů"},
    {"Nastavení", "tNastaveni", "Nastavení parametrů"},
    {"&Adresář", "tAdresar", "Zobrazení adresáře zákazníků"},
    {"&Hledat", "tHled", "Vyhledání položky"},
    {"&Další", "tDalsi", "Další záznam"},
    {"&Minulý", "tMinuly", "Minulý záznam"},
    {"Uložit", "tUlozit", "Uložit záznam"},
    {"Přerušit", "tPrerusit", "Přerušit editaci"},
    {"Smazat", "tSmazat", "Smazání záznamu"},
    {"Konta&ce", "tKontace", "Kontace dokladu"},
    {"Sestava", "tNahled", "Sestava dokladů"},
    {"Skok na", "tHled", "Přesun na určitý doklad"},
    {"F2 Uložit", "tUlozit", "Uložit záznam"},
    {"F3 Přerušit", "tPrerusit", "Přerušit editaci"},
    {"&Odběry", "tOdbery", "Odběry aktuálního zákazníka"},
    {"&Import", "tImport", "Import dokladu"},
    {"Kalkulačka", "tKalkulacka", "Zobrazení kalkulačky"},
    {"&Výdejka", "tVydej", "Výdejka ze skladu"},
    {"Panel", "tPanel", "Panel pro zobrazení podrobností"},
    {"", nullptr, ""}, // aNic
    {"", nullptr, ""}, // tVlastni: never read
    {"Minulé", "tMinuly", "Minulé hodnoty"},
};
static_assert(std::size(kNadpisy) == static_cast<size_t>(TNadpisy::tMinule) + 1);

} // namespace

ZmenaTitulku zapisTitulku(TNadpisy ulozeny, TNadpisy novy) {
    ZmenaTitulku zmena;
    zmena.druh = ulozeny;
    if (ulozeny != TNadpisy::aNic && novy != TNadpisy::aNic)
        return zmena;
    zmena.druh = novy;
    if (novy == TNadpisy::tVlastni)
        return zmena;
    const Nadpis& nadpis = kNadpisy[static_cast<size_t>(novy)];
    zmena.titulek = QString::fromUtf8(nadpis.titulek);
    if (nadpis.obrazek)
        zmena.obrazek = QString::fromUtf8(nadpis.obrazek);
    zmena.napoveda = QString::fromUtf8(nadpis.napoveda);
    zmena.ukazNapovedu = !zmena.napoveda->isEmpty();
    return zmena;
}
