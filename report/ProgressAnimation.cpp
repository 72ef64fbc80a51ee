// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ProgressAnimation.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {
// Paints two looping animations by hand, driven by one timer. Showing the widget starts the timer
// and hiding it stops it; each tick advances m_frame and asks for a repaint, and paintEvent draws
// the picture for that frame according to the kind. The frame number is the only state that
// changes, so the painting methods can work out every position from it.
constexpr int CopyingFrames = 34;
constexpr int WheelFrames = 5;
constexpr int MsPerFrame = 60;

void paintFolder(QPainter& painter, const QRectF& r) {
    painter.setPen(QPen(QColor(128, 96, 0), 1));
    painter.setBrush(QColor(240, 200, 80));
    QPainterPath path;
    // The outline starts 4 pixels below the top and slopes up between 40 and 50 percent of the
    // width, which forms the folder's step.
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

ProgressAnimation::ProgressAnimation(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    m_timer.setInterval(MsPerFrame);
    connect(&m_timer, &QTimer::timeout, this, &ProgressAnimation::nextFrame);
}

int ProgressAnimation::frameCount() const {
    return m_kind == Kind::Copying ? CopyingFrames : WheelFrames;
}

void ProgressAnimation::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer.start();
}

// m_frame is not reset, so the animation goes on from the same picture when shown again.
void ProgressAnimation::hideEvent(QHideEvent* event) {
    m_timer.stop();
    QWidget::hideEvent(event);
}

void ProgressAnimation::nextFrame() {
    // Wraps to 0 after the last frame. At 60 ms a frame, the 34 copying frames take 2040 ms and
    // the 5 wheel frames 300 ms.
    m_frame = (m_frame + 1) % frameCount();
    update();
}

void ProgressAnimation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_kind == Kind::Copying)
        paintCopying(painter);
    else
        paintWheel(painter);
}

void ProgressAnimation::paintCopying(QPainter& painter) const {
    const double h = height();
    // Leaves 8 pixels of the height free and stops at 40: a widget 46 high gets folders of 38,
    // drawn 45.6 wide.
    const double folder = std::min(h - 8, 40.0);
    paintFolder(painter, QRectF(4, h - folder - 2, folder * 1.2, folder));
    paintFolder(painter, QRectF(width() - folder * 1.2 - 4, h - folder - 2, folder * 1.2, folder));
    // The paper flies along an arc from the left folder to the right one.
    const double t = static_cast<double>(m_frame) / (CopyingFrames - 1);
    // Both ends are the middles of the folders. In a widget of 272 by 46 they are 26.8 and 245.2,
    // and the paper passes 136 halfway.
    const double start = 4 + folder * 0.6, end = width() - folder * 0.6 - 4;
    const double x = start + (end - start) * t;
    // The sine is 0 at both ends and 1 in the middle, so at a height of 46 the paper rises from 8
    // to 4 and comes down again.
    const double y = (h - folder) - std::sin(t * std::numbers::pi) * (h - folder - 4);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(x - 7, y - 2, 14, 18));
    painter.drawLine(QPointF(x - 4, y + 3), QPointF(x + 4, y + 3));
    painter.drawLine(QPointF(x - 4, y + 7), QPointF(x + 4, y + 7));
}

void ProgressAnimation::paintWheel(QPainter& painter) const {
    const QPointF centre(width() / 2.0, height() / 2.0);
    // A widget of 36 by 36 gives r = 15: the dots sit 10.5 from the centre with a radius of 3.75,
    // so they stay inside the edge.
    const double r = std::min(width(), height()) / 2.0 - 3;
    for (int i = 0; i < WheelFrames; ++i) {
        // Subtracting a quarter turn puts dot 0 at the top; as y grows downwards, the others
        // follow clockwise, 72 degrees apart.
        const double angle = 2 * std::numbers::pi * i / WheelFrames - std::numbers::pi / 2;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * r * 0.7;
        painter.setPen(Qt::NoPen);
        painter.setBrush(i == m_frame ? QColor(0, 128, 128) : QColor(190, 210, 210));
        painter.drawEllipse(point, r * 0.25, r * 0.25);
    }
}
