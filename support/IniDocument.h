// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

/// The content of an ini file held in memory: sections and keys in file order, compared
/// case-blind (Czech letters too); comments and blank lines are kept as they stand. A
/// value that begins or ends with a blank or a quote is stored in quotes, so it reads back
/// exactly. IniFile reads and writes it; several changes made to one document reach the
/// file in a single write.
class IniDocument {
public:
    using Entries = QList<std::pair<QString, QString>>;

    /// An empty document; fileName only names the file in error messages.
    explicit IniDocument(QString fileName = {});
    /// The document of an ini file's text (line ends LF or CR LF).
    static IniDocument parse(const QString& text, QString fileName = {});
    /// The text of the file, every line ended by CR LF.
    QString toText() const;

    /// True when the name can stand as a section or key name: not empty, without "=", "[",
    /// "]" and line breaks, not beginning with ";" and without leading or trailing blanks.
    static bool isValidName(const QString& name);

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    /// The value of a key, or defaultValue when the section or the key is missing.
    QString value(const QString& section, const QString& key,
                  const QString& defaultValue = {}) const;
    /// A whole-number value; a missing key or a value that is not a whole number gives
    /// defaultValue.
    int integer(const QString& section, const QString& key, int defaultValue) const;
    /// True for any non-zero whole number; otherwise as integer() reads it.
    bool boolean(const QString& section, const QString& key, bool defaultValue) const;
    /// The section names in file order.
    QStringList sections() const;
    /// The keys and values of a section in file order.
    Entries entries(const QString& section) const;

    /// Sets a key, adding the section at the end and the key after the section's last
    /// entry when they are new; an existing key keeps its place and its spelling. Raises
    /// Error for a name isValidName refuses or a value with a line break.
    void setValue(const QString& section, const QString& key, const QString& value);
    /// Replaces the whole content of a section (added at the end when new); checked as
    /// setValue checks.
    void setSection(const QString& section, const Entries& entries);
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

private:
    struct Line {
        QString key; ///< empty for a line that holds no entry (comment, blank)
        QString value;
        QString raw;
    };
    struct Section {
        QString name; ///< empty for the lines before the first section
        QList<Line> lines;
    };

    Section* find(const QString& name);
    const Section* find(const QString& name) const;
    Section& findOrAdd(const QString& name);
    static const Line* findKey(const Section& section, const QString& key);
    void checkName(const QString& name, const QString& what) const;
    void checkValue(const QString& key, const QString& value) const;

    QString m_fileName;
    QList<Section> m_sections;
};
