// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/writer/DruhPole.h"
#include "report/writer/SoucetListu.h"

#include <QString>

#include <vector>

class Dataset;
class PrubehSestavy;
class Sestava;

/// Writes the records of a dataset into a report: the column widths, the title block, the
/// headings, one row per record (a new sheet every RadkuNaList rows) and the totals row.
/// Cells are read by the field's position. Errors of the dataset and the sheet go through.
class ZapisVet {
public:
    /// The last row a sheet takes before the writer goes on to a new sheet.
    static constexpr int RadkuNaList = 16300;
    /// The widths set for the report's columns at least (the rest get width 0).
    static constexpr int PocetSirek = 61;

    ZapisVet(Dataset& dataset, Sestava& sestava, PrubehSestavy& prubeh);

    /// Writes the report from the first record on, until the end of the dataset or until
    /// the progress asks to stop. Leaves the last sheet active.
    void Zapis(const QString& nazev, const QString& poznamka);

    /// The display widths of the fields in order, padded with 0 to PocetSirek entries.
    static std::vector<int> SirkyPoli(const Dataset& dataset);

    /// Records written by the last Zapis.
    qint64 pocetZapsanych() const { return m_zapsano; }

private:
    void ZapisHlavicku(const QString& nazev, const QString& poznamka);
    void ZapisZahlavi();
    void ZapisVetu(int row);
    void DalsiList(int posledniRadek);
    void ZapisSoucty(int row);

    Dataset& m_dataset;
    Sestava& m_sestava;
    PrubehSestavy& m_prubeh;
    std::vector<DruhPole> m_druhy;
    std::vector<SoucetListu::Usek> m_useky;
    qint64 m_zapsano = 0;
};
