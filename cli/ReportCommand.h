// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"
#include "cli/TerminalProgress.h"

/// `report DIR "SQL" -o FILE [--title T] [--note N]`: the statement's result built into a
/// report as "Tisk vysledku" builds it, written as .xls, .xlsx or fixed-width .txt by the
/// file's extension; or with `--spool FILE` the text-print spool, with `--codepage 0|1|2`,
/// `--cpi 0|1|2`, `--condensed`, `--ff-before` and `--ff-after`.
/// While records are written, their count shows on standard error when it is a terminal.
class ReportCommand : public Command {
public:
    /// showProgress: whether to show the records written on err.
    explicit ReportCommand(bool showProgress = TerminalProgress::standardErrorIsTerminal())
        : m_showProgress(showProgress) {}
    QString name() const override { return QStringLiteral("report"); }
    QString arguments() const override;
    QString description() const override;
    int execute(const QStringList& arguments, QTextStream& out, QTextStream& err) override;

private:
    bool m_showProgress;
};
