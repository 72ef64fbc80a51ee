// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/AnimacePrubehu.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {
// Paints a looping animation: a sheet flying between two folders, or a ring of dots with one lit.
// The timer starts on the show event and stops on the hide event; each tick advances m_snimek
// modulo the frame count and requests a repaint. paintEvent then draws the frame anew from the
// frame number and the widget's size.
constexpr int SnimkuKopirovani = 34;
// Serves as the frame count and as the number of dots, so each frame lights exactly one dot.
constexpr int SnimkuKola = 5;
// One round takes 34 * 60 = 2040 ms for the copying and 300 ms for the wheel.
constexpr int MsNaSnimek = 60;

void kresliSlozku(QPainter& painter, const QRectF& r) {
    painter.setPen(QPen(QColor(128, 96, 0), 1));
    painter.setBrush(QColor(240, 200, 80));
    QPainterPath path;
    path.moveTo(r.left(), r.top() + 4);
    path.lineTo(r.left() + r.width() * 0.4, r.top() + 4);
    path.lineTo(r.left() + r.width() * 0.5, r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    painter.drawPath(path);
}
} // namespace

AnimacePrubehu::AnimacePrubehu(Druh druh, QWidget* parent) : QWidget(parent), m_druh(druh) {
    m_casovac.setInterval(MsNaSnimek);
    connect(&m_casovac, &QTimer::timeout, this, &AnimacePrubehu::dalsiSnimek);
}

int AnimacePrubehu::pocetSnimku() const {
    return m_druh == Druh::Kopirovani ? SnimkuKopirovani : SnimkuKola;
}

void AnimacePrubehu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_casovac.start();
}

void AnimacePrubehu::hideEvent(QHideEvent* event) {
    // m_snimek is kept, so the animation goes on from the same frame when shown again.
    m_casovac.stop();
    QWidget::hideEvent(event);
}

void AnimacePrubehu::dalsiSnimek() {
    m_snimek = (m_snimek + 1) % pocetSnimku();
    update();
}

void AnimacePrubehu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_druh == Druh::Kopirovani)
        kresliKopirovani(painter);
    else
        kresliKolo(painter);
}

void AnimacePrubehu::kresliKopirovani(QPainter& painter) const {
    const double h = height();
    // Leaves 8 pixels of the height free and stops growing at 40.
    const double slozka = std::min(h - 8, 40.0);
    kresliSlozku(painter, QRectF(4, h - slozka - 2, slozka * 1.2, slozka));
    kresliSlozku(painter, QRectF(width() - slozka * 1.2 - 4, h - slozka - 2, slozka * 1.2, slozka));
    // The paper flies along an arc from the left folder to the right one.
    const double t = static_cast<double>(m_snimek) / (SnimkuKopirovani - 1);
    // The centres of the two folders, each 1.2 * slozka wide and 4 pixels from its edge.
    const double start = 4 + slozka * 0.6, end = width() - slozka * 0.6 - 4;
    const double x = start + (end - start) * t;
    // The sine is 0 at both ends and 1 midway: with h = 60 and slozka = 40, y goes from 20 up to 4
    // and back.
    const double y = (h - slozka) - std::sin(t * std::numbers::pi) * (h - slozka - 4);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(x - 7, y - 2, 14, 18));
    painter.drawLine(QPointF(x - 4, y + 3), QPointF(x + 4, y + 3));
    painter.drawLine(QPointF(x - 4, y + 7), QPointF(x + 4, y + 7));
}

void AnimacePrubehu::kresliKolo(QPainter& painter) const {
    const QPointF stred(width() / 2.0, height() / 2.0);
    const double r = std::min(width(), height()) / 2.0 - 3;
    for (int i = 0; i < SnimkuKola; ++i) {
        // The quarter turn subtracted puts dot 0 at the top; y grows downwards, so the dots follow
        // clockwise.
        const double uhel = 2 * std::numbers::pi * i / SnimkuKola - std::numbers::pi / 2;
        const QPointF bod = stred + QPointF(std::cos(uhel), std::sin(uhel)) * r * 0.7;
        painter.setPen(Qt::NoPen);
        painter.setBrush(i == m_snimek ? QColor(0, 128, 128) : QColor(190, 210, 210));
        painter.drawEllipse(bod, r * 0.25, r * 0.25);
    }
}
