// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

/// A desktop of a test's own: XDG directories in a fresh folder, a recorder program
/// registered as the default for .xls files, and no desktop session for xdg-mime to ask.
/// The environment is put back when it goes away.
class TestDesktop {
public:
    TestDesktop();
    ~TestDesktop();
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    /// Why the association cannot be tried here (xdg-mime or file missing); empty if it can.
    static QString missing();
    /// The desktop's folder, free for the test's own files.
    const QString& directory() const { return m_directory; }
    /// The arguments the recorder was started with; empty when it was not started (it is
    /// waited for a few seconds).
    QStringList arguments() const;
    /// Leaves PATH with no programs at all, so nothing can open a file.
    void withoutPrograms();

private:
    void setVariable(const char* variable, const QByteArray& value);

    QString m_directory;
    QString m_recordFile;
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};
