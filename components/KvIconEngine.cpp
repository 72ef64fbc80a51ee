#include "components/KvIconEngine.h"

#include <QPainter>

void KvIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / 16.0, rect.height() / 16.0);
    if (mode == QIcon::Disabled)
        painter->setOpacity(0.35);
    m_kresba(*painter);
    painter->restore();
}
