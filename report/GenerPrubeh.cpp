// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/GenerPrubeh.h"

#include "report/Gener_Form.h"

GenerPrubeh::GenerPrubeh() = default;
GenerPrubeh::~GenerPrubeh() = default;

void GenerPrubeh::UkazPrubeh(const QString& title, bool hide) {
    if (hide) {
        m_okno.reset();
        return;
    }
    m_okno = std::make_unique<TGener_F>();
    m_okno->NastavTitulek(title);
    m_okno->NastavOdhady(true);
    // Other windows take no input while the report is written; the cancel button does.
    m_okno->setWindowModality(Qt::ApplicationModal);
    m_okno->show();
}

void GenerPrubeh::ZacniPrubeh(qint64 position, qint64 count) {
    if (m_okno)
        m_okno->ZacniPrubeh(position, count);
}

bool GenerPrubeh::KrokPrubehu() {
    return m_okno ? m_okno->KrokPrubehu() : true;
}
