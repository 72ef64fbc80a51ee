// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/GlyphText.h"

#include <QFont>
#include <QPainter>
#include <QString>

GlyphText::GlyphText(const QFont& font) : m_raw(QRawFont::fromFont(font)) {
    m_run.setRawFont(m_raw);
    m_run.setUnderline(font.underline());
    m_run.setStrikeOut(font.strikeOut());
}

bool GlyphText::prepare(const QString& text) {
    if (!m_raw.isValid())
        return false;
    for (const QChar c : text) {
        // Latin, Greek and Cyrillic without combining marks need no shaping.
        if (c.unicode() >= 0x0590 || c.isMark() || c.isSurrogate())
            return false;
    }
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0u))
        return false; // a glyph the font lacks: the engine falls back to another font
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
    m_positions.resize(glyphs.size());
    qreal x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        m_positions[i] = QPointF(x, 0);
        x += advances[i].x();
    }
    m_width = x;
    m_run.setGlyphIndexes(glyphs);
    m_run.setPositions(m_positions);
    return true;
}

void GlyphText::draw(QPainter& painter, const QPointF& baseline) {
    painter.drawGlyphRun(baseline, m_run);
}
