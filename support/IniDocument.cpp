// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/IniDocument.h"

#include "support/Error.h"

namespace {

// Turns ini text into a list of sections, each a list of lines, answers lookups on it, changes it
// and turns it back into text. The first section has no name and holds the lines before the first
// header; searches by name pass over it. A line without a key is written back from its raw text, a
// line with a key is built anew from key and value. The changing methods that take new names or
// values check them before they touch the list, so a refused change leaves the document as it was.
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

// Quotes are added only where reading would lose something at the edges: trimming would take a
// blank, unquote() a pair of quotes. The value "x" with its own quotes is written as ""x"", and
// unquote() takes off just the outer pair. Quotes inside a value, as in a"b, need nothing.
QString quoteIfNeeded(const QString& value) {
    if (value.isEmpty())
        return value;
    const bool edgeBlank = value.front().isSpace() || value.back().isSpace();
    const bool edgeQuote = value.front() == QLatin1Char('"') || value.back() == QLatin1Char('"');
    return (edgeBlank || edgeQuote) ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

QString unquote(const QString& value) {
    // The size test keeps a lone quote, which is both first and last character, from passing as a
    // pair.
    if (value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"'))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniDocument::IniDocument(QString fileName) : m_fileName(std::move(fileName)) {
    // Must be there before any line is read: parse() appends to m_sections.back().
    m_sections.append(Section{});
}

IniDocument IniDocument::parse(const QString& text, QString fileName) {
    IniDocument doc(std::move(fileName));
    for (QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        const QStringView t = raw.trimmed();
        // A header needs "[" first and a "]" somewhere after it. In "[ Main ]" the "]" is at index
        // 7, so six characters from index 1 are taken and trimmed to "Main".
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            doc.m_sections.append(
                Section{t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed().toString(), {}});
            continue;
        }
        Line line;
        line.raw = raw.toString();
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        // The first "=" divides the line, so "a=b=c" gives key "a" and value "b=c". A line that
        // begins with "=" or, after blanks, with ";" gets no key and is carried as raw text.
        if (eq > 0 && !t.startsWith(QLatin1Char(';'))) {
            line.key = raw.left(eq).trimmed().toString();
            line.value = unquote(raw.mid(eq + 1).trimmed().toString());
        }
        doc.m_sections.back().lines.append(line);
    }
    // A trailing line end leaves one empty line behind; it is not part of the content.
    auto& last = doc.m_sections.back().lines;
    // "[A]", "x=1" and a final line end split into three pieces, the last one empty. Just one such
    // line is dropped, so blank lines that stood at the end of the file survive.
    if (!last.isEmpty() && last.back().key.isEmpty() && last.back().raw.isEmpty())
        last.removeLast();
    return doc;
}

// Lines with a key lose their original spacing: "a = 1" comes out as "a=1". The text can therefore
// differ from what parse() was given even when nothing was changed.
QString IniDocument::toText() const {
    QString text;
    for (const Section& s : m_sections) {
        if (!s.name.isEmpty())
            text += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const Line& l : s.lines)
            text += (l.key.isEmpty() ? l.raw : l.key + QLatin1Char('=') + quoteIfNeeded(l.value)) +
                    QStringLiteral("\r\n");
    }
    return text;
}

// Refuses names that parse() would not give back: one with "=" would be cut there, one beginning
// with ";" would become a comment, and outer blanks would be trimmed away.
bool IniDocument::isValidName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('=')) &&
           !name.contains(QLatin1Char('[')) && !name.contains(QLatin1Char(']')) &&
           !hasLineBreak(name) && name.trimmed() == name && !name.startsWith(QLatin1Char(';'));
}

// what is the Czech noun put into the message, already in the case the sentence needs.
void IniDocument::checkName(const QString& name, const QString& what) const {
    if (!isValidName(name))
        throw Error(
            QStringLiteral("Neplatný název %1 \"%2\" v souboru %3.").arg(what, name, m_fileName));
}

void IniDocument::checkValue(const QString& key, const QString& value) const {
    if (hasLineBreak(value))
        throw Error(QStringLiteral("Hodnota klíče \"%1\" v souboru %2 nesmí obsahovat konec řádku.")
                        .arg(key, m_fileName));
}

// With several sections of one name the first is found. The pointer leads into m_sections and
// holds only until a section is added or removed.
IniDocument::Section* IniDocument::find(const QString& name) {
    for (Section& s : m_sections)
        if (!s.name.isEmpty() && sameName(s.name, name))
            return &s;
    return nullptr;
}

const IniDocument::Section* IniDocument::find(const QString& name) const {
    // The cast only lets both versions share one search; the result is handed out as const again.
    return const_cast<IniDocument*>(this)->find(name);
}

IniDocument::Section& IniDocument::findOrAdd(const QString& name) {
    if (Section* s = find(name))
        return *s;
    m_sections.append(Section{name, {}});
    return m_sections.back();
}

const IniDocument::Line* IniDocument::findKey(const Section& section, const QString& key) {
    for (const Line& l : section.lines)
        if (!l.key.isEmpty() && sameName(l.key, key))
            return &l;
    return nullptr;
}

bool IniDocument::hasSection(const QString& section) const {
    return find(section) != nullptr;
}

bool IniDocument::hasKey(const QString& section, const QString& key) const {
    const Section* s = find(section);
    return s && findKey(*s, key);
}

QString IniDocument::value(const QString& section, const QString& key,
                           const QString& defaultValue) const {
    if (const Section* s = find(section))
        if (const Line* l = findKey(*s, key))
            return l->value;
    return defaultValue;
}

int IniDocument::integer(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    // The whole text must be a decimal number that fits an int: "12abc" and the empty string of a
    // missing key both end at defaultValue.
    const int v = value(section, key).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

bool IniDocument::boolean(const QString& section, const QString& key, bool defaultValue) const {
    // The default travels through integer() as 1 or 0, so a text such as "true", which is no
    // number, also gives defaultValue.
    return integer(section, key, defaultValue ? 1 : 0) != 0;
}

QStringList IniDocument::sections() const {
    QStringList out;
    for (const Section& s : m_sections)
        if (!s.name.isEmpty())
            out << s.name;
    return out;
}

IniDocument::Entries IniDocument::entries(const QString& section) const {
    Entries out;
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty())
                out.append({l.key, l.value});
    return out;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    checkName(section, QStringLiteral("sekce"));
    checkName(key, QStringLiteral("klíče"));
    checkValue(key, value);
    Section& s = findOrAdd(section);
    for (Line& l : s.lines) {
        if (!l.key.isEmpty() && sameName(l.key, key)) {
            // Only the first line with this key is changed, the same one that findKey() reads.
            l.value = value;
            return;
        }
    }
    // New keys go after the last entry of the section, before trailing blank lines.
    qsizetype at = s.lines.size();
    // With the lines "a=1", "; note" and a blank one, the position goes from 3 to 2 and stops at
    // the comment, so the new key lands between the comment and the blank line.
    while (at > 0 && s.lines[at - 1].key.isEmpty() && s.lines[at - 1].raw.trimmed().isEmpty())
        --at;
    s.lines.insert(at, Line{key, value, {}});
}

void IniDocument::setSection(const QString& section, const Entries& entries) {
    checkName(section, QStringLiteral("sekce"));
    // All entries are checked before the section is added or cleared, so one bad entry cannot
    // leave it half replaced.
    for (const auto& [k, v] : entries) {
        checkName(k, QStringLiteral("klíče"));
        checkValue(k, v);
    }
    Section& s = findOrAdd(section);
    // Comments and blank lines of the section go too, not only its entries.
    s.lines.clear();
    for (const auto& [k, v] : entries)
        s.lines.append(Line{k, v, {}});
}

// Removes every section of that name, not just the first one that find() would give; the nameless
// first section stays.
void IniDocument::eraseSection(const QString& section) {
    m_sections.removeIf(
        [&](const Section& s) { return !s.name.isEmpty() && sameName(s.name, section); });
}

void IniDocument::deleteKey(const QString& section, const QString& key) {
    // Works in the first section of that name, but removes each line in it that has the key.
    if (Section* s = find(section))
        s->lines.removeIf([&](const Line& l) { return !l.key.isEmpty() && sameName(l.key, key); });
}
