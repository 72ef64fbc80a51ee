// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>

class QFont;
class QPainter;
class QString;

/// Measures and draws one line of plain Latin text straight from the font's glyph table,
/// without the full text shaping engine: a screen of a report holds thousands of short
/// cell texts, and shaping each twice (to measure, then to draw) would cost most of a
/// frame. Text that needs shaping (other scripts, combining marks, a glyph the font lacks)
/// is refused, and the caller draws it the usual way.
class GlyphText {
public:
    explicit GlyphText(const QFont& font);

    /// Lays out a text; false when it needs the full text engine.
    bool prepare(const QString& text);
    /// The width of the prepared text in pixels.
    qreal width() const { return m_width; }
    /// Draws the prepared text with its baseline starting at a point, in the pen's colour.
    void draw(QPainter& painter, const QPointF& baseline);

private:
    QRawFont m_raw;
    QGlyphRun m_run;
    QList<QPointF> m_positions;
    qreal m_width = 0;
};
