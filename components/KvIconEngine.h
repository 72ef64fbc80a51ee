// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIconEngine>

class QPainter;

/// An icon painted on demand by a drawing made on a 16 × 16 grid, scaled to the size asked.
class KvIconEngine : public QIconEngine {
public:
    using Drawing = void (*)(QPainter&);

    explicit KvIconEngine(Drawing drawing) : m_drawing(drawing) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    /// The drawing on a transparent pixmap of that size.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override { return new KvIconEngine(m_drawing); }

private:
    Drawing m_drawing;
};
