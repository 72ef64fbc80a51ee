// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TLabel3D.h"

#include <QMouseEvent>
#include <QPainter>

// Draws the caption twice, a dark copy shifted one pixel right and down and then the normal text
// over it.
TLabel3D::TLabel3D(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

QSize TLabel3D::sizeHint() const {
    return QLabel::sizeHint() + QSize(2, 2);
}

void TLabel3D::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    // The area gives up the two pixels sizeHint() adds, so the shifted copy still fits.
    const QRect area = contentsRect().adjusted(0, 0, -2, -2);
    const int flags = static_cast<int>(alignment()) | Qt::TextSingleLine;
    painter.setPen(QColor(0x30, 0x30, 0x30));
    painter.drawText(area.translated(1, 1), flags, text());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, flags, text());
}

void TLabel3D::mouseDoubleClickEvent(QMouseEvent* event) {
    // An accepted event does not go on to the parent widget.
    event->accept();
    Q_EMIT doubleClicked();
}
