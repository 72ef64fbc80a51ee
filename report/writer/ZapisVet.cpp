// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/ZapisVet.h"

#include "report/core/Sestava.h"
#include "report/writer/PrubehSestavy.h"

#include "db/sql/Dataset.h"
#include "sheet/TF1Book.h"

#include <algorithm>

namespace {
/// The first record row of the first sheet (under the headings) and of the sheets after it.
constexpr int PrvniRadekVet = 6;
constexpr int PrvniRadekDalsihoListu = 2;
// The headings sit right above the first record row; Zapis starts its row counter here and raises
// it before each record.
constexpr int RadekZahlavi = 5;
} // namespace

// Only references are kept, so the dataset, the report and the progress must outlive the writer.
ZapisVet::ZapisVet(Dataset& dataset, Sestava& sestava, PrubehSestavy& prubeh)
    : m_dataset(dataset), m_sestava(sestava), m_prubeh(prubeh) {}

std::vector<int> ZapisVet::SirkyPoli(const Dataset& dataset) {
    std::vector<int> sirky;
    for (const DatasetField& field : dataset.fields())
        sirky.push_back(std::max(field.displayWidth, 0));
    // Only pads: a dataset with more than PocetSirek fields keeps all its widths.
    if (sirky.size() < static_cast<size_t>(PocetSirek))
        sirky.resize(PocetSirek, 0);
    return sirky;
}

// Writes from top to bottom while m_useky collects the span of record rows on each sheet, which
// ZapisSoucty finally turns into formulas. The dataset is left where the loop stopped; restoring
// its position is up to the caller.
void ZapisVet::Zapis(const QString& nazev, const QString& poznamka) {
    EditBatch batch(m_sestava.book().workbook());
    m_druhy.clear();
    // The kinds are worked out once and indexed by field position; the heading, record and totals
    // loops all rely on this order.
    for (const DatasetField& field : m_dataset.fields())
        m_druhy.push_back(druhPole(field.type));
    // The end row 0 marks the span as still open; it is filled in when the sheet is full or the
    // records end.
    m_useky = {{m_sestava.book().Sheet(), PrvniRadekVet, 0}};
    m_zapsano = 0;

    m_sestava.NastavSirkySloupcu(SirkyPoli(m_dataset));
    ZapisHlavicku(nazev, poznamka);
    int row = RadekZahlavi;
    m_prubeh.ZacniPrubeh(0, m_dataset.recordCount());
    ZapisZahlavi();

    bool pokracovat = true;
    m_dataset.first();
    while (!m_dataset.eof() && pokracovat) {
        ++row;
        ZapisVetu(row);
        ++m_zapsano;
        // The answer is looked at only after the record is written and counted, so a stop still
        // leaves a complete row and the totals follow.
        pokracovat = m_prubeh.KrokPrubehu();
        // After row 16300 the counter goes to 1, so the next record lands on row 2 of the new
        // sheet. If that was the last record, the new span ends at 1, before its start, and counts
        // as empty.
        if (row >= RadkuNaList) {
            DalsiList(row);
            row = 1;
        }
        m_dataset.next();
    }
    // Without records the row is still 5, which lies before the span's start at 6 and so leaves it
    // empty.
    m_useky.back().posledniRadek = row;

    m_sestava.PodtrhniBunky(row, 1, m_dataset.fieldCount());
    ++row;
    m_sestava.VlozText(row, 1, Sestava::Vlevo, QStringLiteral("Suma"), false);
    ZapisSoucty(row);
    // The totals count as one step beyond the records; the answer no longer matters.
    m_prubeh.KrokPrubehu();
    // A last record on row 16299 puts the totals on row 16300, and one more sheet is then added
    // and made active.
    if (row >= RadkuNaList)
        m_sestava.VyberList(m_sestava.PridejList(true));
}

void ZapisVet::ZapisHlavicku(const QString& nazev, const QString& poznamka) {
    m_sestava.VlozText(2, 1, Sestava::Vlevo, QStringLiteral("Sestava    : ") + nazev, false);
    m_sestava.VlozText(3, 1, Sestava::Vlevo, QStringLiteral("Poznámka: ") + poznamka, false);
    m_sestava.VlozText(4, 1, Sestava::Vlevo,
                       QStringLiteral("Počet vět   : ") + QString::number(m_dataset.recordCount()),
                       false);
    m_sestava.PodtrhniBunky(4, 1, m_dataset.fieldCount());
}

void ZapisVet::ZapisZahlavi() {
    for (int i = 0; i < m_dataset.fieldCount(); ++i) {
        const QString& name = m_dataset.fields().at(i).name;
        switch (m_druhy[static_cast<size_t>(i)]) {
        case DruhPole::Text:
            m_sestava.VlozText(RadekZahlavi, i + 1, Sestava::Vlevo, name, true);
            break;
        case DruhPole::Cele:
        case DruhPole::Castka:
            m_sestava.VlozText(RadekZahlavi, i + 1, Sestava::Vpravo, name, true);
            break;
        // Such a field gets no text, yet its column stays reserved because columns follow field
        // positions.
        case DruhPole::Nic:
            break;
        }
    }
}

void ZapisVet::ZapisVetu(int row) {
    for (int i = 0; i < m_dataset.fieldCount(); ++i) {
        switch (m_druhy[static_cast<size_t>(i)]) {
        case DruhPole::Text:
            m_sestava.VlozText(row, i + 1, Sestava::Vlevo, m_dataset.text(i), false);
            break;
        // Whole numbers go in as right-aligned text; only amounts are written as numbers, and only
        // they get a total.
        case DruhPole::Cele:
            m_sestava.VlozText(row, i + 1, Sestava::Vpravo, m_dataset.text(i), false);
            break;
        case DruhPole::Castka:
            m_sestava.VlozCislo(row, i + 1, Sestava::Vpravo, m_dataset.amount(i), false);
            break;
        case DruhPole::Nic:
            break;
        }
    }
}

// The old span must be closed before the new one is pushed, and the new sheet selected before
// Sheet() is read for it.
void ZapisVet::DalsiList(int posledniRadek) {
    m_useky.back().posledniRadek = posledniRadek;
    m_sestava.VyberList(m_sestava.PridejList(true));
    m_useky.push_back({m_sestava.book().Sheet(), PrvniRadekDalsihoListu, 0});
}

void ZapisVet::ZapisSoucty(int row) {
    TF1Book& book = m_sestava.book();
    for (int i = 0; i < m_dataset.fieldCount(); ++i) {
        if (m_druhy[static_cast<size_t>(i)] != DruhPole::Castka)
            continue;
        const int col = i + 1;
        const QString vzorec = SoucetListu::Vzorec(book, m_useky, col, book.Sheet());
        if (vzorec.isEmpty()) {
            // No record rows: a SUM over them would take in the totals cell itself.
            m_sestava.VlozCislo(row, col, Sestava::Vpravo, Amount(), false);
            continue;
        }
        book.SetCellFormula(row, col, vzorec);
        // ApplyAmountFormat takes no position, so the current cell is moved onto the total first.
        book.SetRow(row);
        book.SetCol(col);
        book.ApplyAmountFormat();
    }
}
