// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

class TKvQuery;

/// The shared part of the commands that run a statement over a directory's tables
/// (`query DIR "SQL"`, `exec DIR "SQL"`, each with `-p NAME=VALUE` for its :parameters,
/// given as text): the statement goes through TKvQuery, so that a failure is logged as in
/// the program.
class StatementCommand : public Command {
public:
    QString arguments() const override {
        return QStringLiteral("ADRESÁŘ \"SQL\" [-p PARAMETR=HODNOTA]...");
    }
    int execute(const QStringList& arguments, QTextStream& out, QTextStream& err) final;

protected:
    /// Runs the prepared query and writes its result.
    virtual void run(TKvQuery& query, QTextStream& out) = 0;
};
