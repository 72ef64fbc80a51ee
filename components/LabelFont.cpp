// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/LabelFont.h"

#include <QLabel>

// Gives a label a bold Arial sized in pixels and recolours only the WindowText role in its
// existing palette.
void setBoldArial(QLabel* label, int pixels, const QColor& colour) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
