// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/TiskVysledku.h"

#include "report/FormSestavaU.h"
#include "report/GenerPrubeh.h"
#include "report/writer/PisarSestavy.h"

#include "components/ApplicationErrors.h"
#include "components/query/TKvQuery.h"

// Writes the query's records as a report and shows any std::exception in the error box instead of
// passing it on. An inactive query hands the writer a null dataset.
void TiskVysledku(TKvQuery& query) {
    GenerPrubeh prubeh;
    PisarSestavy pisar(prubeh, [] { return std::make_unique<TFormSestava>(); });
    try {
        pisar.OpisVet(query.Active() ? query.dataset() : nullptr, QString(), QString());
    } catch (const std::exception& e) {
        showApplicationError(e);
    }
}
