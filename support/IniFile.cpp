// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/IniFile.h"

#include "support/CodePage.h"
#include "support/Error.h"
#include "support/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

void checkName(const QString& name, const QString& what, const QString& file) {
    const bool bad = name.isEmpty() || name.contains(QLatin1Char('=')) ||
                     name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')) ||
                     hasLineBreak(name) || name.trimmed() != name ||
                     name.startsWith(QLatin1Char(';'));
    if (bad)
        throw Error(QStringLiteral("Neplatný název %1 \"%2\" v souboru %3.").arg(what, name, file));
}

QString quoteIfNeeded(const QString& value) {
    if (value.isEmpty())
        return value;
    const bool edgeBlank = value.front().isSpace() || value.back().isSpace();
    const bool edgeQuote = value.front() == QLatin1Char('"') || value.back() == QLatin1Char('"');
    return (edgeBlank || edgeQuote) ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

QString unquote(const QString& value) {
    if (value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"'))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

struct IniFile::Document {
    struct Line {
        QString key; ///< empty for a line that holds no entry (comment, blank)
        QString value;
        QString raw;
    };
    struct Section {
        QString name; ///< empty for the lines before the first section
        QList<Line> lines;
    };
    QList<Section> sections;

    Section* find(const QString& name) {
        for (Section& s : sections)
            if (!s.name.isEmpty() && sameName(s.name, name))
                return &s;
        return nullptr;
    }
    const Section* find(const QString& name) const {
        return const_cast<Document*>(this)->find(name);
    }
    static const Line* findKey(const Section& s, const QString& key) {
        for (const Line& l : s.lines)
            if (!l.key.isEmpty() && sameName(l.key, key))
                return &l;
        return nullptr;
    }
};

IniFile::IniFile(const QString& name) : m_path(Paths::iniPath(name)) {}

IniFile::Document IniFile::load() const {
    Document doc;
    doc.sections.append(Document::Section{});
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return doc;
    const QString text = cp1250::decode(file.readAll());
    for (QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        const QStringView t = raw.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            doc.sections.append(Document::Section{
                t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed().toString(), {}});
            continue;
        }
        Document::Line line;
        line.raw = raw.toString();
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        if (eq > 0 && !t.startsWith(QLatin1Char(';'))) {
            line.key = raw.left(eq).trimmed().toString();
            line.value = unquote(raw.mid(eq + 1).trimmed().toString());
        }
        doc.sections.back().lines.append(line);
    }
    // A trailing line end leaves one empty line behind; it is not part of the content.
    auto& last = doc.sections.back().lines;
    if (!last.isEmpty() && last.back().key.isEmpty() && last.back().raw.isEmpty())
        last.removeLast();
    return doc;
}

void IniFile::save(const Document& doc) const {
    QString text;
    for (const Document::Section& s : doc.sections) {
        if (!s.name.isEmpty())
            text += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const Document::Line& l : s.lines)
            text += (l.key.isEmpty() ? l.raw : l.key + QLatin1Char('=') + quoteIfNeeded(l.value)) +
                    QStringLiteral("\r\n");
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(cp1250::encode(text)) < 0 || !file.commit())
        throw Error(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(m_path, file.errorString()));
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const Document doc = load();
    if (const auto* s = doc.find(section))
        if (const auto* l = Document::findKey(*s, key))
            return l->value;
    return defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const int v = readString(section, key).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    checkName(section, QStringLiteral("sekce"), m_path);
    checkName(key, QStringLiteral("klíče"), m_path);
    if (hasLineBreak(value))
        throw Error(QStringLiteral("Hodnota klíče \"%1\" v souboru %2 nesmí obsahovat konec řádku.")
                        .arg(key, m_path));
    Document doc = load();
    Document::Section* s = doc.find(section);
    if (!s) {
        doc.sections.append(Document::Section{section, {}});
        s = &doc.sections.back();
    }
    for (Document::Line& l : s->lines) {
        if (!l.key.isEmpty() && sameName(l.key, key)) {
            l.value = value;
            save(doc);
            return;
        }
    }
    // New keys go after the last entry of the section, before trailing blank lines.
    qsizetype at = s->lines.size();
    while (at > 0 && s->lines[at - 1].key.isEmpty() && s->lines[at - 1].raw.trimmed().isEmpty())
        --at;
    s->lines.insert(at, Document::Line{key, value, {}});
    save(doc);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const {
    return load().find(section) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    const Document doc = load();
    const auto* s = doc.find(section);
    return s && Document::findKey(*s, key);
}

QStringList IniFile::sections() const {
    QStringList out;
    for (const auto& s : load().sections)
        if (!s.name.isEmpty())
            out << s.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    for (const auto& [k, v] : values(section))
        out << k;
    return out;
}

QList<std::pair<QString, QString>> IniFile::values(const QString& section) const {
    QList<std::pair<QString, QString>> out;
    const Document doc = load();
    if (const auto* s = doc.find(section))
        for (const auto& l : s->lines)
            if (!l.key.isEmpty())
                out.append({l.key, l.value});
    return out;
}

void IniFile::eraseSection(const QString& section) {
    Document doc = load();
    const auto before = doc.sections.size();
    doc.sections.removeIf(
        [&](const Document::Section& s) { return !s.name.isEmpty() && sameName(s.name, section); });
    if (doc.sections.size() != before)
        save(doc);
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    Document doc = load();
    Document::Section* s = doc.find(section);
    if (!s)
        return;
    if (s->lines.removeIf(
            [&](const Document::Line& l) { return !l.key.isEmpty() && sameName(l.key, key); }) > 0)
        save(doc);
}

void IniFile::writeSection(const QString& section,
                           const QList<std::pair<QString, QString>>& values) {
    checkName(section, QStringLiteral("sekce"), m_path);
    for (const auto& [k, v] : values) {
        checkName(k, QStringLiteral("klíče"), m_path);
        if (hasLineBreak(v))
            throw Error(
                QStringLiteral("Hodnota klíče \"%1\" v souboru %2 nesmí obsahovat konec řádku.")
                    .arg(k, m_path));
    }
    Document doc = load();
    Document::Section* s = doc.find(section);
    if (!s) {
        doc.sections.append(Document::Section{section, {}});
        s = &doc.sections.back();
    }
    s->lines.clear();
    for (const auto& [k, v] : values)
        s->lines.append(Document::Line{k, v, {}});
    save(doc);
}
