// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

/// `report DIR "SQL" -o FILE [--title T] [--note N]`: the statement's result built into a
/// report as "Tisk vysledku" builds it, written as .xls, .xlsx or fixed-width .txt by the
/// file's extension; or with `--spool FILE` the text-print spool, with `--codepage 0|1|2`,
/// `--cpi 0|1|2`, `--condensed`, `--ff-before` and `--ff-after`.
class ReportCommand : public Command {
public:
    QString name() const override { return QStringLiteral("report"); }
    QString arguments() const override;
    QString description() const override;
    int execute(const QStringList& arguments, QTextStream& out, QTextStream& err) override;
};
