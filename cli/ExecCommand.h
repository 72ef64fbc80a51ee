// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/StatementCommand.h"

/// `exec DIR "SQL"`: runs a statement that returns no rows and prints how many rows it
/// changed.
class ExecCommand : public StatementCommand {
public:
    QString name() const override { return QStringLiteral("exec"); }
    QString description() const override;

protected:
    void run(TKvQuery& query, QTextStream& out) override;
};
