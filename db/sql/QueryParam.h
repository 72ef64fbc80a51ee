// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"

#include <QList>
#include <QString>
#include <QVariant>

/// A named parameter of a statement (":name" in the SQL text).
struct QueryParam {
    QString name;                           ///< without the colon
    FieldType dataType = FieldType::String; ///< the type the value was given as
    QVariant value;                         ///< null binds NULL
};

using QueryParams = QList<QueryParam>;
