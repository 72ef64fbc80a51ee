// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DesktopEntry.h"

#include "support/CommandLine.h"
#include "support/Error.h"

#include <QFile>
#include <QLocale>

namespace {

// Resolves the escapes of a desktop entry's string values.
QString unescape(const QString& raw) {
    QString value;
    value.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        // The index moves past the escaped character, so an escaped backslash followed by "n"
        // gives a backslash and "n", not a line feed.
        switch (raw[++i].unicode()) {
        case 's':
            value += QLatin1Char(' ');
            break;
        case 'n':
            value += QLatin1Char('\n');
            break;
        case 't':
            value += QLatin1Char('\t');
            break;
        case 'r':
            value += QLatin1Char('\r');
            break;
        case '\\':
            value += QLatin1Char('\\');
            break;
        default: // not a string escape: left for the Exec quoting rules
            value += QLatin1Char('\\');
            value += raw[i];
        }
    }
    return value;
}

bool isFileCode(QChar code) {
    return code == QLatin1Char('f') || code == QLatin1Char('F') || code == QLatin1Char('u') ||
           code == QLatin1Char('U');
}

} // namespace

DesktopEntry::DesktopEntry(const QString& path) : m_path(path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("%1: %2").arg(path, file.errorString()));
    // Stays false until the group's header is met, so keys before it or in another group, such as
    // "[Desktop Action new]", are skipped.
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Drops lines without "=" (-1) as well as those with nothing before it (0).
        if (!inEntry || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of duplicate keys wins. The value starts after the first "=", so "Exec=app
        // --x=1" keeps its second one.
        if (!m_values.contains(key))
            m_values.insert(key, unescape(line.mid(equals + 1).trimmed()));
    }
}

QString DesktopEntry::value(const QString& key) const {
    return m_values.value(key);
}

QString DesktopEntry::localizedValue(const QString& key) const {
    const QString locale = QLocale().name();
    for (const QString& suffix : {locale, locale.section(QLatin1Char('_'), 0, 0)}) {
        // The test is for the key, not its text: a translation that is present but empty still
        // wins over the plain key.
        const auto found = m_values.constFind(key + QLatin1Char('[') + suffix + QLatin1Char(']'));
        if (found != m_values.constEnd())
            return *found;
    }
    return value(key);
}

QStringList DesktopEntry::commandFor(const QString& file) const {
    QStringList command;
    bool fileUsed = false;
    const QString icon = value(QStringLiteral("Icon"));
    // Splitting comes before the codes are filled in, so a file name with spaces stays one
    // argument.
    for (const QString& word : CommandLine::split(value(QStringLiteral("Exec")))) {
        // Only a word that is exactly %i can become two arguments; inside a longer word expand()
        // puts in just the icon's name.
        if (word == QLatin1String("%i")) {
            if (!icon.isEmpty())
                command << QStringLiteral("--icon") << icon;
            continue;
        }
        // expand() sets fileUsed but never clears it, so one flag serves all the words.
        const QString expanded = expand(word, file, fileUsed);
        // A word made only of codes that stand for nothing is left out.
        if (!expanded.isEmpty() || !word.startsWith(QLatin1Char('%')))
            command << expanded;
    }
    // A missing Exec line must leave the list empty: DesktopAssociation takes an empty command as
    // its sign to try xdg-open.
    if (!command.isEmpty() && !fileUsed)
        command << file;
    return command;
}

QString DesktopEntry::expand(const QString& word, const QString& file, bool& fileUsed) const {
    QString result;
    for (qsizetype i = 0; i < word.size(); ++i) {
        // A percent sign that ends the word has no code after it and is kept.
        if (word[i] != QLatin1Char('%') || i + 1 == word.size()) {
            result += word[i];
            continue;
        }
        const QChar code = word[++i];
        // There is only one file, so the list codes and the single ones give the same text:
        // "--open=%f" becomes "--open=" and the path.
        if (isFileCode(code)) {
            result += file;
            fileUsed = true;
        } else if (code == QLatin1Char('%')) {
            result += QLatin1Char('%');
        } else if (code == QLatin1Char('c')) {
            result += localizedValue(QStringLiteral("Name"));
        } else if (code == QLatin1Char('k')) {
            result += m_path;
        } else if (code == QLatin1Char('i')) {
            result += value(QStringLiteral("Icon"));
        }
    }
    return result;
}
