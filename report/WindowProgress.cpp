// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/WindowProgress.h"

#include "report/Gener_Form.h"

WindowProgress::WindowProgress() = default;
WindowProgress::~WindowProgress() = default;

void WindowProgress::UkazPrubeh(const QString& title, bool hide) {
    if (hide) {
        m_window.reset();
        return;
    }
    m_window = std::make_unique<TGener_F>();
    m_window->setTitle(title);
    m_window->setEstimatesVisible(true);
    // Other windows take no input while the report is written; the cancel button does.
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->show();
}

void WindowProgress::ZacniPrubeh(qint64 position, qint64 count) {
    if (m_window)
        m_window->ZacniPrubeh(position, count);
}

bool WindowProgress::KrokPrubehu() {
    return m_window ? m_window->KrokPrubehu() : true;
}
