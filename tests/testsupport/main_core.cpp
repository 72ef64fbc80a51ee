// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Runs the linked GoogleTest tests under a QCoreApplication, with TestEnvironment prepared before
// Qt starts; failures become the exit code.
int main(int argc, char** argv) {
    TestEnvironment::setUp();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    return rc;
}
