// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TNadpisy.h"

#include <iterator>

namespace {

// Works out what changes on a button when a caption kind is written to it. captionChange() first
// settles which kind stays stored, then uses the new kind's number as an index into a constant
// table and fills in the parts that change. It returns the change without touching a button, and a
// part left unset means the button keeps its own.
struct Caption {
    const char* caption;
    const char* picture; ///< nullptr: the button keeps its picture
    const char* hint;
};

// In the order of TNadpisy.
constexpr Caption kCaptions[] = {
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
// tMinule is the last kind, number 32, so the table needs 33 rows. The check catches a missing or
// extra row but not two rows swapped, so a new kind needs its row at the same place as in the
// enum.
static_assert(std::size(kCaptions) == static_cast<size_t>(TNadpisy::tMinule) + 1);

} // namespace

CaptionChange captionChange(TNadpisy stored, TNadpisy requested) {
    CaptionChange change;
    change.kind = stored;
    // A standard kind does not replace another directly: with tOK stored, a request for tUlozit
    // leaves tOK and changes nothing. Writing aNic first and tUlozit after it does change the
    // button.
    if (stored != TNadpisy::aNic && requested != TNadpisy::aNic)
        return change;
    change.kind = requested;
    // The kind is stored but no text is set, so the table row of tVlastni serves just to keep
    // later indexes right.
    if (requested == TNadpisy::tVlastni)
        return change;
    const Caption& entry = kCaptions[static_cast<size_t>(requested)];
    change.caption = QString::fromUtf8(entry.caption);
    if (entry.picture)
        change.picture = QString::fromUtf8(entry.picture);
    change.hint = QString::fromUtf8(entry.hint);
    // Kinds with an empty hint, such as tOK, also switch the showing of hints off.
    change.showHint = !change.hint->isEmpty();
    return change;
}
