// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/FileModeCheck.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Runs a writer under a chosen umask and compares the mode of the resulting file, read with stat.
// A file that was not written gives -1, which matches no expected mode.
int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

/// Writes under a umask and gives the mode of what was written.
int writtenUnder(mode_t mask, const QString& path,
                 const std::function<void(const QString&)>& write) {
    // The umask belongs to the whole process, so the old one is kept to be put back after the
    // write.
    const mode_t previous = ::umask(mask);
    write(path);
    ::umask(previous);
    return modeOf(path);
}

} // namespace

void expectUsualFileModes(const QString& path, const std::function<void(const QString&)>& write,
                          bool replaces) {
    SCOPED_TRACE(path.toStdString());
    QFile::remove(path);
    EXPECT_EQ(writtenUnder(022, path, write), 0644) << "new file under umask 022";
    QFile::remove(path);
    EXPECT_EQ(writtenUnder(077, path, write), 0600) << "new file under umask 077";
    if (!replaces)
        return;
    // 0640 differs from the 0644 a new file would get under umask 022, so a writer that replaces
    // the file without keeping its mode is noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    EXPECT_EQ(writtenUnder(022, path, write), 0640) << "replaced file";
    QFile::remove(path);
}
