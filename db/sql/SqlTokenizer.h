// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

/// One lexical piece of an SQL statement, as SQLite reads it.
struct SqlToken {
    enum class Kind {
        Space,  ///< white space and comments
        Word,   ///< a bare identifier or keyword
        Quoted, ///< "name", [name] or `name`
        String, ///< 'text'
        Number,
        Parameter, ///< :name, @name, $name, ?NNN
        Operator,  ///< punctuation, one or two characters
        Semicolon,
    };
    Kind kind = Kind::Space;
    QString text; ///< the token exactly as written

    /// The name a Word or Quoted token stands for (quotes removed, doubled quotes undone).
    QString name() const;
    bool isName() const { return kind == Kind::Word || kind == Kind::Quoted; }
};

/// Splits SQL into tokens; joining their texts gives the input back unchanged.
QList<SqlToken> tokenizeSql(QStringView sql);

/// A name quoted as an SQL identifier ("a""b").
QString quoteSqlName(const QString& name);
