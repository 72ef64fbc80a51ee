// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

/// One subcommand of datoskop-cli. Commands write their result to out and their errors to
/// err, and answer with the exit status: 0 success, 1 a failed statement or file, 2 wrong
/// usage.
class Command {
public:
    enum Status { Success = 0, Failure = 1, Usage = 2 };

    virtual ~Command() = default;
    /// The word that selects the command ("query").
    virtual QString name() const = 0;
    /// The arguments after the name, as --help shows them ("DIR \"SQL\"").
    virtual QString arguments() const = 0;
    /// One line saying what the command does.
    virtual QString description() const = 0;
    /// Runs the command with the arguments that follow its name.
    virtual int execute(const QStringList& arguments, QTextStream& out, QTextStream& err) = 0;
};
