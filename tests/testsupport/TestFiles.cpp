// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/TestFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Locates test data and the optional corpus; an unset or empty DATOSKOP_CORPUS falls back to the
// path compiled in.
QString corpusPath() {
    const QString set = qEnvironmentVariable("DATOSKOP_CORPUS");
    return set.isEmpty() ? QStringLiteral(DATOSKOP_CORPUS_DEFAULT) : set;
}
} // namespace

namespace TestFiles {

QString data(const QString& name) {
    return QStringLiteral(DATOSKOP_TEST_DATA "/") + name;
}

QString corpus() {
    const QString path = corpusPath();
    return QFileInfo(path).isDir() ? QDir(path).absolutePath() : QString();
}

std::string noCorpus() {
    // Names the path that was tried, since corpus() itself is empty when the directory is absent.
    return "no corpus of real files at " + corpusPath().toStdString() +
           " (set DATOSKOP_CORPUS to run the sweeps over it)";
}

} // namespace TestFiles
