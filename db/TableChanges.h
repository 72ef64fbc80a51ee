// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QVariant>

#include <map>
#include <optional>
#include <vector>

/// The changes of one statement to a table file, waiting to be written together
/// (TableFile::writeChanges). A changed record holds one value per field; a field the
/// statement left as it is holds unchanged(), and keeps its bytes.
struct TableChanges {
    using Record = std::optional<QList<QVariant>>; ///< nothing: deleted

    std::map<qint64, Record> changed; ///< by row of the file
    std::vector<Record> appended;

    bool isEmpty() const { return changed.empty() && appended.empty(); }

    /// The value of a field an update does not touch.
    static QVariant unchanged();
    static bool isUnchanged(const QVariant& value) { return value.typeId() == unchangedType(); }

private:
    static int unchangedType();
};
