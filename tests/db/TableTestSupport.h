// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/TableFile.h"
#include "support/Error.h"
#include "tests/testsupport/TestEnvironment.h"
#include "tests/testsupport/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

/// Helpers shared by the table tests.
namespace TableTest {
/// A real file kept with the tests (tests/data).
inline QString data(const QString& name) {
    return TestFiles::data(name);
}

/// Copies kept files (a table and its companions) into a fresh directory; returns it.
inline QString copyOf(const QString& dirName, const QStringList& dataNames) {
    const QString dir = TestEnvironment::freshDir(dirName);
    for (const QString& name : dataNames) {
        const QString target = QDir(dir).filePath(QFileInfo(name).fileName());
        EXPECT_TRUE(QFile::copy(data(name), target)) << qPrintable(name);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return dir;
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

/// The index of the field called name, -1 when there is none.
inline int fieldIndex(const TableFile& table, const QString& name) {
    for (int i = 0; i < table.fields().size(); ++i)
        if (table.fields()[i].name == name)
            return i;
    return -1;
}

/// The value of a field by name.
inline QVariant valueOf(const TableFile& table, qint64 row, const QString& name) {
    const int index = fieldIndex(table, name);
    EXPECT_GE(index, 0) << qPrintable(name);
    return index < 0 ? QVariant() : table.value(row, index);
}

/// The message of the Error that opening raises, empty when it opens.
inline QString openError(const QString& path) {
    try {
        openTableFile(path);
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}
} // namespace TableTest
