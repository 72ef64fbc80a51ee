// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>

class Dataset;
class PrubehSestavy;
class ProhlizecSestavy;

/// The road from a query result to a report on the screen: asks whether to show the data,
/// writes them into a new viewer with progress, shows the viewer and returns the dataset
/// to the record it was on. The windows come through the progress and the viewer factory,
/// the question through Dialogs.
class PisarSestavy {
public:
    using TvorbaProhlizece = std::function<std::unique_ptr<ProhlizecSestavy>()>;

    /// The prefix of the report name; the title follows it.
    static inline const QString PredponaJmena = QStringLiteral("ZuzAdeda-");
    /// The alias whose directory keeps the history of reports.
    static inline const QString AliasHistorie = QStringLiteral("Sklady");

    PisarSestavy(PrubehSestavy& prubeh, TvorbaProhlizece vytvorProhlizec);

    /// Builds and shows the report of an open dataset (nullptr: a closed one, nothing
    /// happens). When an error interrupts the writing the progress is hidden, the
    /// unfinished viewer destroyed and the dataset given back before the error goes on.
    void OpisVet(Dataset* dataset, const QString& nazev, const QString& poznamka);

private:
    bool Potvrzeno() const;

    PrubehSestavy& m_prubeh;
    TvorbaProhlizece m_vytvorProhlizec;
};
