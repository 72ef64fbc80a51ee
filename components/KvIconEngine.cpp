// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/KvIconEngine.h"

#include <QPainter>
#include <QPixmap>

// Runs a 16 × 16 drawing through a painter moved and scaled to the target, so 32 pixels give a
// factor of 2; save and restore undo whatever the drawing changes.
void KvIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / 16.0, rect.height() / 16.0);
    if (mode == QIcon::Disabled)
        painter->setOpacity(0.35);
    m_drawing(*painter);
    painter->restore();
}

QPixmap KvIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    QPixmap result(size);
    // A new pixmap has undefined contents, so it is cleared first.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return result;
}
