// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/KvPictures.h"

#include "components/KvIconEngine.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

// Every picture is drawn on a 16 × 16 grid.
namespace {

// Holds one drawing function per button picture and a table that finds it by name. picture() wraps
// the function found in a KvIconEngine, which calls it at each paint with a painter already scaled
// to the grid. The drawings share a few helpers that set the pen and brush and leave them set, so
// each shape uses what the last call left behind. Shapes are painted back to front, which makes
// the order of the calls part of the picture.
const QColor kGreen(0x2e, 0x8b, 0x3a);
const QColor kRed(0xc6, 0x28, 0x28);
const QColor kBlue(0x1f, 0x5f, 0xbf);
const QColor kDark(0x33, 0x33, 0x33);
const QColor kGrey(0x8a, 0x8a, 0x8a);
const QColor kYellow(0xe8, 0xb5, 0x00);
const QColor kBrown(0x8d, 0x5a, 0x2b);

// For open strokes: it clears the brush, so a fill left by an earlier shape does not leak into the
// next one. The width is in grid units and grows with the icon.
void pen(QPainter& p, const QColor& colour, qreal width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// For closed shapes with sharp corners. The outline is one unit wide and centred on the edge, so
// an edge at 1.5 covers exactly the unit from 1 to 2; that is why many coordinates end in .5.
void filled(QPainter& p, const QColor& fill, const QColor& outline = kDark) {
    p.setPen(QPen(outline, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
}

// A sheet with its top right corner cut off by 3 units. It leaves a thin grey pen and no brush, so
// the caller must set its own before drawing on.
void page(QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    filled(p, Qt::white, kGrey);
    p.drawPath(path);
    pen(p, kGrey, 0.8);
    // The first line is at 4 units, just below the cut corner. A sheet from 1.5 to 13.5 gets lines
    // at 5.5, 7.5, 9.5 and 11.5.
    for (qreal y = r.top() + 4; y < r.bottom() - 1; y += 2)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// Angles run clockwise from the right because y grows downwards: 0 points right, 90 down. The head
// reaches 3.5 units back from the tip and is 5 wide, so a tip at (15.5, 8) with angle 0 has its
// base at x = 12.
void arrowHead(QPainter& p, QPointF tip, qreal angleDegrees, const QColor& colour) {
    const qreal a = angleDegrees * M_PI / 180;
    const QPointF back(-std::cos(a) * 3.5, -std::sin(a) * 3.5);
    const QPointF side(-std::sin(a) * 2.5, std::cos(a) * 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF{tip, tip + back + side, tip + back - side});
}

void magnifier(QPainter& p, QPointF centre, qreal radius) {
    pen(p, kBrown, 2.6);
    // 0.72 is slightly more than the cosine of 45 degrees, so the handle starts right at the rim
    // on the lower right diagonal. For radius 4.5 d is 3.24.
    const qreal d = radius * 0.72;
    p.drawLine(centre + QPointF(d, d), centre + QPointF(d + 4, d + 4));
    filled(p, QColor(0xd6, 0xea, 0xff), kBlue);
    // Replaces only the outline set by filled() with a thicker one; the pale fill stays.
    p.setPen(QPen(kBlue, 1.6));
    p.drawEllipse(centre, radius, radius);
}

void tOK(QPainter& p) {
    pen(p, kGreen, 2.4);
    p.drawPolyline(QPolygonF{{3, 8.5}, {6.5, 12}, {13, 4.5}});
}

void tStorno(QPainter& p) {
    pen(p, kRed, 2.4);
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void tZavrit(QPainter& p) {
    filled(p, Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    filled(p, kBlue);
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    pen(p, kRed, 1.8);
    p.drawLine(QPointF(6, 8), QPointF(10, 12));
    p.drawLine(QPointF(10, 8), QPointF(6, 12));
}

void tVytvorit(QPainter& p) {
    page(p, QRectF(2.5, 1.5, 9, 12));
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up; even ones lie on the outer radius
        // and odd ones on the inner, which gives five points.
        const qreal a = (i * 36 - 90) * M_PI / 180;
        const qreal r = i % 2 ? 1.6 : 3.8;
        star << QPointF(11.5 + r * std::cos(a), 11.5 + r * std::sin(a));
    }
    filled(p, kYellow, kBrown);
    p.drawPolygon(star);
}

void tPuvodni(QPainter& p) {
    pen(p, kBlue, 2);
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from the right, unlike
    // arrowHead(). This one starts at 120 degrees and runs 300 clockwise to the left side, leaving
    // a gap at the upper left.
    p.drawArc(QRectF(3, 3.5, 10, 10), 120 * 16, -300 * 16);
    arrowHead(p, QPointF(3.8, 5.5), 200, kBlue);
}

void tNahled(QPainter& p) {
    page(p, QRectF(1.5, 1.5, 10, 13));
    magnifier(p, QPointF(9, 8.5), 3);
}

void tPridat(QPainter& p) {
    pen(p, kGreen, 3);
    p.drawLine(QPointF(8, 3), QPointF(8, 13));
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
}

void tEditovat(QPainter& p) {
    filled(p, kYellow, kBrown);
    p.drawPolygon(QPolygonF{{11, 2}, {14, 5}, {6, 13}, {3, 10}});
    filled(p, QColor(0xf3, 0xd9, 0xb1), kBrown);
    // Shares the edge from (3, 10) to (6, 13) with the yellow body, so the two must move together.
    p.drawPolygon(QPolygonF{{3, 10}, {6, 13}, {2, 14}});
    pen(p, kDark, 1);
    p.drawLine(QPointF(10, 3), QPointF(13, 6));
}

void tNacist(QPainter& p) {
    pen(p, kGreen, 2);
    // The two arcs cover 20 to 160 and 200 to 340 degrees; the heads below sit at 160 and 340,
    // where each arc ends.
    p.drawArc(QRectF(3, 3, 10, 10), 20 * 16, 140 * 16);
    p.drawArc(QRectF(3, 3, 10, 10), 200 * 16, 140 * 16);
    arrowHead(p, QPointF(3.3, 6.2), 100, kGreen);
    arrowHead(p, QPointF(12.7, 9.8), 280, kGreen);
}

void tKonec(QPainter& p) {
    filled(p, kBrown);
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    // Only the brush changes, so the dot keeps the dark outline.
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(8, 8), 0.8, 0.8);
    pen(p, kRed, 2);
    p.drawLine(QPointF(9, 8), QPointF(13, 8));
    arrowHead(p, QPointF(15.5, 8), 0, kRed);
}

void tTisk(QPainter& p) {
    filled(p, Qt::white, kGrey);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    filled(p, QColor(0xb0, 0xb0, 0xb0));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    // Drawn after the grey body, because this sheet overlaps its lower part.
    filled(p, Qt::white, kGrey);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(12.5, 8.5), 0.8, 0.8);
}

void tRada(QPainter& p) {
    // Each sheet lies 1.5 units further left and down than the one before and covers part of it.
    page(p, QRectF(5.5, 1.5, 8, 10));
    page(p, QRectF(4, 3, 8, 10));
    page(p, QRectF(2.5, 4.5, 8, 10));
}

void tNastaveni(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    // The origin moves to the centre so that the rotation turns each tooth around it. The move is
    // not undone here; KvIconEngine::paint() restores the painter.
    p.translate(8, 8);
    for (int i = 0; i < 8; ++i) {
        // The teeth reach from radius 7 in to 4, and the disc of radius 4.8 drawn later hides
        // their inner ends.
        p.drawRect(QRectF(-1.3, -7, 2.6, 3));
        p.rotate(45);
    }
    filled(p, kGrey, kDark);
    p.drawEllipse(QPointF(0, 0), 4.8, 4.8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 1.8, 1.8);
}

void tAdresar(QPainter& p) {
    filled(p, kBlue);
    p.drawRoundedRect(QRectF(3.5, 1.5, 10, 13), 1, 1);
    pen(p, kDark, 1.2);
    for (qreal y : {4.0, 8.0, 12.0})
        p.drawLine(QPointF(2, y), QPointF(5, y));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(9.5, 6), 1.8, 1.8);
    // A half turn from the right gives the upper half of the circle, a dome from y = 8.5 down to
    // 11.5.
    p.drawChord(QRectF(6.5, 8.5, 6, 6), 0, 180 * 16);
}

void tHled(QPainter& p) {
    magnifier(p, QPointF(6.5, 6.5), 4.5);
}

void tDalsi(QPainter& p) {
    filled(p, kBlue, kBlue);
    p.drawPolygon(QPolygonF{{4.5, 2.5}, {12.5, 8}, {4.5, 13.5}});
}

void tMinuly(QPainter& p) {
    filled(p, kBlue, kBlue);
    p.drawPolygon(QPolygonF{{11.5, 2.5}, {3.5, 8}, {11.5, 13.5}});
}

void tUlozit(QPainter& p) {
    filled(p, kBlue);
    p.drawPolygon(QPolygonF{{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}});
    filled(p, Qt::white, kBlue);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    filled(p, QColor(0xc0, 0xc0, 0xc0), kDark);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
}

void tPrerusit(QPainter& p) {
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        // The offset of half a step, 22.5 degrees, puts flat sides rather than corners at the top,
        // bottom, left and right.
        const qreal a = (22.5 + i * 45) * M_PI / 180;
        octagon << QPointF(8 + 6.8 * std::cos(a), 8 + 6.8 * std::sin(a));
    }
    filled(p, kRed, QColor(0x80, 0x10, 0x10));
    p.drawPolygon(octagon);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 7, 8, 2));
}

void tSmazat(QPainter& p) {
    filled(p, QColor(0xb8, 0xb8, 0xb8));
    p.drawPolygon(QPolygonF{{3.5, 4.5}, {12.5, 4.5}, {11.5, 14.5}, {4.5, 14.5}});
    p.drawRect(QRectF(2.5, 2.5, 11, 2));
    p.drawRect(QRectF(6.5, 1, 3, 1.5));
    pen(p, kDark, 0.9);
    for (qreal x : {6.0, 8.0, 10.0})
        p.drawLine(QPointF(x, 6.5), QPointF(x, 12.5));
}

void tKontace(QPainter& p) {
    filled(p, Qt::white, kGrey);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    pen(p, kDark, 1.4);
    p.drawLine(QPointF(3, 4.5), QPointF(13, 4.5));
    p.drawLine(QPointF(8, 4.5), QPointF(8, 13));
    pen(p, kGreen, 1);
    p.drawLine(QPointF(3.5, 7.5), QPointF(6.5, 7.5));
    p.drawLine(QPointF(3.5, 10), QPointF(6.5, 10));
    pen(p, kRed, 1);
    p.drawLine(QPointF(9.5, 7.5), QPointF(12.5, 7.5));
}

void tOdbery(QPainter& p) {
    pen(p, kDark, 1.4);
    // Drawn first so that the yellow shape covers the middle of this line.
    p.drawPolyline(QPolygonF{{1, 2.5}, {3.5, 2.5}, {5, 10.5}, {13, 10.5}});
    filled(p, kYellow, kDark);
    p.drawPolygon(QPolygonF{{4, 4.5}, {14.5, 4.5}, {13, 9}, {4.8, 9}});
    p.setBrush(kDark);
    p.drawEllipse(QPointF(6, 13), 1.2, 1.2);
    p.drawEllipse(QPointF(12, 13), 1.2, 1.2);
}

void tImport(QPainter& p) {
    filled(p, QColor(0xc8, 0xc8, 0xc8));
    // The top edge dips from 9.5 to 11.5 in the middle, leaving room for the arrow tip at 10.5.
    p.drawPolygon(QPolygonF{{1.5, 9.5},
                            {4.5, 9.5},
                            {5.5, 11.5},
                            {10.5, 11.5},
                            {11.5, 9.5},
                            {14.5, 9.5},
                            {14.5, 14.5},
                            {1.5, 14.5}});
    pen(p, kGreen, 2.2);
    p.drawLine(QPointF(8, 1), QPointF(8, 7));
    arrowHead(p, QPointF(8, 10.5), 90, kGreen);
}

void tKalkulacka(QPainter& p) {
    filled(p, QColor(0x50, 0x50, 0x58));
    p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
    filled(p, QColor(0xc8, 0xe6, 0xc0), kDark);
    p.drawRect(QRectF(4, 2, 8, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Squares of 2 units at a pitch of 3; the last column ends at x = 12, level with the display
    // above.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(4 + col * 3, 6.5 + row * 3, 2, 2));
}

void tVydej(QPainter& p) {
    filled(p, QColor(0xd9, 0xa4, 0x65), kBrown);
    p.drawRect(QRectF(1.5, 6.5, 9, 8));
    pen(p, kBrown, 1);
    p.drawLine(QPointF(1.5, 9), QPointF(10.5, 9));
    pen(p, kRed, 2);
    p.drawLine(QPointF(7, 5), QPointF(12, 2.5));
    // The angle follows the shaft, which rises 2.5 over 5 units, about 27 degrees; the tip lies on
    // its extension.
    arrowHead(p, QPointF(15, 1), -27, kRed);
}

void tPanel(QPainter& p) {
    filled(p, Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    filled(p, kBlue);
    p.drawRect(QRectF(1.5, 2.5, 13, 2.5));
    filled(p, QColor(0xd6, 0xea, 0xff), kDark);
    p.drawRect(QRectF(1.5, 5, 4.5, 8.5));
}

struct Picture {
    const char* name;
    KvIconEngine::Drawing drawing;
};

// A drawing can be reached only through its row here, and names() returns the names in this order.
constexpr Picture kPictures[] = {
    {"tOK", tOK},
    {"tStorno", tStorno},
    {"tZavrit", tZavrit},
    {"tVytvorit", tVytvorit},
    {"tPuvodni", tPuvodni},
    {"tNahled", tNahled},
    {"tPridat", tPridat},
    {"tEditovat", tEditovat},
    {"tNacist", tNacist},
    {"tKonec", tKonec},
    {"tTisk", tTisk},
    {"tRada", tRada},
    {"tNastaveni", tNastaveni},
    {"tAdresar", tAdresar},
    {"tHled", tHled},
    {"tDalsi", tDalsi},
    {"tMinuly", tMinuly},
    {"tUlozit", tUlozit},
    {"tPrerusit", tPrerusit},
    {"tSmazat", tSmazat},
    {"tKontace", tKontace},
    {"tOdbery", tOdbery},
    {"tImport", tImport},
    {"tKalkulacka", tKalkulacka},
    {"tVydej", tVydej},
    {"tPanel", tPanel},
};

} // namespace

// The name must match exactly, including case. QIcon takes ownership of the new engine.
QIcon KvPictures::picture(const QString& name) {
    for (const Picture& picture : kPictures)
        if (name == QLatin1String(picture.name))
            return QIcon(new KvIconEngine(picture.drawing));
    return {};
}

QStringList KvPictures::names() {
    QStringList names;
    for (const Picture& picture : kPictures)
        names << QString::fromLatin1(picture.name);
    return names;
}
