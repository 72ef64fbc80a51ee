// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/StatementCommand.h"

/// `query DIR "SQL"`: the rows of a statement as CSV.
class QueryCommand : public StatementCommand {
public:
    QString name() const override { return QStringLiteral("query"); }
    QString description() const override;

protected:
    void run(TKvQuery& query, QTextStream& out) override;
};
