// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

/// `info FILE`: the table's format, version, record count, code page and fields.
class InfoCommand : public Command {
public:
    QString name() const override { return QStringLiteral("info"); }
    QString arguments() const override { return QStringLiteral("SOUBOR"); }
    QString description() const override;
    int execute(const QStringList& arguments, QTextStream& out, QTextStream& err) override;
};
