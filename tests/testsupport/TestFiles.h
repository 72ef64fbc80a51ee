// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <gtest/gtest.h>

/// Real files made by other programs: the few kept with the tests (tests/data, listed with
/// their origin and licence beside them) and the larger shared corpus, which only the sweeps
/// over every file use.
namespace TestFiles {
/// A file kept with the tests: tests/data/NAME ("dbf/dbase_83.dbf").
QString data(const QString& name);
/// The shared corpus directory: $DATOSKOP_CORPUS when set, else ../shared/corpus beside
/// the checkout; empty when it is not there.
QString corpus();
/// The one reason a sweep gives when it is skipped.
std::string noCorpus();
} // namespace TestFiles

/// Skips a sweep over the whole corpus when the corpus is not there.
#define SKIP_WITHOUT_CORPUS()                                                                      \
    if (TestFiles::corpus().isEmpty())                                                             \
    GTEST_SKIP() << TestFiles::noCorpus()
