// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/print/HeaderFooter.h"

#include <QLocale>

namespace {

// Turns a header or footer string into styled runs for its left, centre and right part in one
// pass. The scanner's state is the read position, the current section and the current style: plain
// characters are appended under that state, while a code changes it or appends a value from the
// context. Helpers for shifts, fonts and sizes read on from the position the code left and move it
// past what they use. Runs holding nothing but white space count as blank, which lets a caller
// skip the whole line.
bool blank(const std::vector<HeaderRun>& runs) {
    for (const HeaderRun& r : runs)
        if (!r.text.trimmed().isEmpty())
            return false;
    return true;
}

/// Reads the header text code by code into the sections.
class Expander {
public:
    Expander(const QString& text, const HeaderContext& context) : m_text(text), m_ctx(context) {}

    HeaderSections run() {
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos++];
            // An ampersand that ends the text is kept as text; code() reads the next character
            // unchecked and relies on this test.
            if (c != u'&' || m_pos >= m_text.size())
                append(c);
            else
                code();
        }
        return m_out;
    }

private:
    void append(const QString& text) {
        std::vector<HeaderRun>& runs = section();
        // A new run starts only when the style differs from the section's last run, so "a&&b"
        // gives one run "a&b".
        if (runs.empty() || !sameStyle(runs.back()))
            runs.push_back(styled());
        runs.back().text += text;
    }
    void append(QChar c) { append(QString(c)); }

    std::vector<HeaderRun>& section() {
        return m_section == u'L' ? m_out.left : m_section == u'R' ? m_out.right : m_out.center;
    }
    HeaderRun styled() const {
        HeaderRun r = m_style;
        r.text.clear();
        return r;
    }
    // Emptying both texts leaves the defaulted comparison to judge the style alone, including any
    // field added to HeaderRun later.
    bool sameStyle(const HeaderRun& r) const {
        HeaderRun a = r, b = m_style;
        a.text.clear();
        b.text.clear();
        return a == b;
    }

    void code() {
        const QChar c = m_text[m_pos];
        // Letter codes work in either case.
        const QChar upper = c.toUpper();
        ++m_pos;
        // A section code leaves m_style alone: in "&B&Lx&Ry" both x and y are bold.
        if (c == u'&')
            append(c);
        else if (upper == u'L' || upper == u'C' || upper == u'R')
            m_section = upper;
        else if (upper == u'P')
            append(QString::number(m_ctx.page + shift()));
        else if (upper == u'N')
            append(QString::number(m_ctx.pages));
        else if (upper == u'D')
            append(QLocale().toString(m_ctx.now.date(), QLocale::ShortFormat));
        else if (upper == u'T')
            append(QLocale().toString(m_ctx.now.time(), QLocale::ShortFormat));
        else if (upper == u'A')
            append(m_ctx.sheetName);
        else if (upper == u'F')
            append(m_ctx.fileName);
        else if (upper == u'B')
            m_style.bold = !m_style.bold;
        else if (upper == u'I')
            m_style.italic = !m_style.italic;
        else if (upper == u'U')
            m_style.underline = !m_style.underline;
        else if (upper == u'S')
            m_style.strikeOut = !m_style.strikeOut;
        else if (c == u'"')
            font();
        else if (c.isDigit())
            size(c);
        else {
            append(u'&');
            append(c);
        }
    }

    /// "+n" or "-n" after &P.
    int shift() {
        // A sign counts only with a digit right after it; on page 3 "&P+2" gives 5, but "&P-a"
        // gives "3-a".
        if (m_pos + 1 >= m_text.size() || (m_text[m_pos] != u'+' && m_text[m_pos] != u'-') ||
            !m_text[m_pos + 1].isDigit())
            return 0;
        const int sign = m_text[m_pos] == u'-' ? -1 : 1;
        ++m_pos;
        int n = 0;
        // The bound keeps n at 999999 or less, far from int overflow; digits beyond it stay in the
        // text.
        while (m_pos < m_text.size() && m_text[m_pos].isDigit() && n < 100000)
            n = n * 10 + m_text[m_pos++].digitValue();
        return sign * n;
    }

    /// &"Family,Style": the family, and bold / italic when the style names them.
    void font() {
        // Without a closing quote the rest of the text is taken as the font, since mid() with -1
        // runs to the end.
        const qsizetype end = m_text.indexOf(u'"', m_pos);
        const QString spec = m_text.mid(m_pos, end < 0 ? -1 : end - m_pos);
        m_pos = end < 0 ? m_text.size() : end + 1;
        const qsizetype comma = spec.indexOf(u',');
        const QString family = comma < 0 ? spec : spec.left(comma);
        const QString style = comma < 0 ? QString() : spec.mid(comma + 1).toLower();
        // A family of "-" leaves the name empty, which means the default font.
        m_style.family = family == u'-' ? QString() : family.trimmed();
        // Bold and italic are set here, not switched: after &B, a font code without a style turns
        // bold off again.
        m_style.bold = style.contains(QLatin1String("bold")) || style.contains(u"tučn");
        m_style.italic = style.contains(QLatin1String("italic")) || style.contains(u"kurzív");
    }

    /// &nn: the size in points.
    void size(QChar first) {
        int points = first.digitValue();
        // All digits that follow belong to the size: "&105" is 105 points, while "&10 5" is 10
        // points and the text " 5". The bound keeps the result at 9999 or less.
        while (m_pos < m_text.size() && m_text[m_pos].isDigit() && points < 1000)
            points = points * 10 + m_text[m_pos++].digitValue();
        m_style.points = points;
    }

    const QString& m_text;
    const HeaderContext& m_ctx;
    qsizetype m_pos = 0;
    QChar m_section = u'C';
    HeaderRun m_style;
    HeaderSections m_out;
};

} // namespace

bool HeaderSections::isBlank() const {
    return blank(left) && blank(center) && blank(right);
}

// The Expander only refers to text and context, so it is used up within this one expression.
HeaderSections HeaderFooter::expand(const QString& text, const HeaderContext& context) {
    return Expander(text, context).run();
}
