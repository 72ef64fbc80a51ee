// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIconEngine>

class QPainter;

/// An icon painted on demand by a drawing made on a 16 × 16 grid, scaled to the size asked.
class KvIconEngine : public QIconEngine {
public:
    using Kresba = void (*)(QPainter&);

    explicit KvIconEngine(Kresba kresba) : m_kresba(kresba) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    /// The drawing on a transparent pixmap of that size.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override { return new KvIconEngine(m_kresba); }

private:
    Kresba m_kresba;
};
