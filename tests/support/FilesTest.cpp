// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Files.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Puts KopirujSoubor through a copy onto a longer existing file, a missing source and a target in
// a missing directory.
TEST(Files, CopyOverwritesAndTakesLongNames) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("copy"));
    const QString source = dir + QStringLiteral("/zdroj.txt");
    const QString target =
        dir + QLatin1Char('/') + QString(200, QLatin1Char('c')) + QStringLiteral(".txt");
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("obsah");
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        // At 17 bytes against the source's 5, a copy that didn't cut the old file off would leave
        // a tail and fail the comparison below.
        t.write("stary delsi obsah");
    }
    // Both files closed with the block above, so their buffered bytes are on disk.
    EXPECT_TRUE(KopirujSoubor(source, target));
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("obsah"));
    EXPECT_FALSE(KopirujSoubor(dir + QStringLiteral("/missing"), target));
    EXPECT_FALSE(KopirujSoubor(source, dir + QStringLiteral("/no/such/dir/x")));
    EXPECT_EQ(VerzePlatformy(), 2);
}

} // namespace
