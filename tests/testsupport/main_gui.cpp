// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Runs the linked GoogleTest tests under a QApplication, for tests that need widgets.
int main(int argc, char** argv) {
    TestEnvironment::setUp();
    // Must precede QApplication, which picks its platform plugin when constructed.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
