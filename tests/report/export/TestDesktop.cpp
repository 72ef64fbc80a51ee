// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/report/export/TestDesktop.h"

#include "tests/testsupport/LauncherFiles.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Redirects desktop lookups into a fresh folder and registers a recorder program there as the
// opener of Excel files. The constructor changes the environment through setVariable(), which
// saves each old value for the destructor to restore. A file opened through the association then
// starts the recorder, whose record arguments() reads.
TestDesktop::TestDesktop()
    : m_directory(TestEnvironment::freshDir(QStringLiteral("plocha"))),
      m_recordFile(m_directory + QStringLiteral("/spusteno")) {
    // A null value removes the variable; an empty one would leave it set.
    for (const char* session :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        setVariable(session, QByteArray());
    // The system directories are redirected too, to folders left empty, so installed applications
    // cannot take over the association.
    const std::pair<const char*, const char*> xdg[] = {{"XDG_DATA_HOME", "/data"},
                                                       {"XDG_CONFIG_HOME", "/config"},
                                                       {"XDG_DATA_DIRS", "/system"},
                                                       {"XDG_CONFIG_DIRS", "/system-config"}};
    for (const auto& [variable, subdirectory] : xdg) {
        const QString path = m_directory + QLatin1String(subdirectory);
        QDir().mkpath(path);
        setVariable(variable, QFile::encodeName(path));
    }
    const QString applications = m_directory + QStringLiteral("/data/applications");
    QDir().mkpath(applications);
    const QString spreadsheet =
        LauncherFiles::recorder(m_directory, QStringLiteral("tabulkovy"), m_recordFile);
    LauncherFiles::write(applications + QStringLiteral("/datoskop-test-tabulky.desktop"),
                         "[Desktop Entry]\nType=Application\nName=Tabulky\nExec=" +
                             QFile::encodeName(spreadsheet) + " %f\n");
    // The entry refers to the .desktop file by its name, so the two must stay the same.
    LauncherFiles::write(
        m_directory + QStringLiteral("/config/mimeapps.list"),
        "[Default Applications]\napplication/vnd.ms-excel=datoskop-test-tabulky.desktop\n");
}

TestDesktop::~TestDesktop() {
    // Backwards, so a variable set twice gets its first value back.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
        it->second.isNull() ? qunsetenv(it->first) : qputenv(it->first, it->second);
}

// Ask before withoutPrograms(), since xdg-mime is searched for in PATH.
QString TestDesktop::missing() {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        return QStringLiteral("xdg-mime (xdg-utils) is not installed");
    if (!QFileInfo(QStringLiteral("/usr/bin/file")).isExecutable())
        return QStringLiteral("file is not installed");
    return {};
}

QStringList TestDesktop::arguments() const {
    return LauncherFiles::awaitLines(m_recordFile);
}

// PATH points to an empty folder instead of being unset, because program lookup may fall back to
// default folders without it.
void TestDesktop::withoutPrograms() {
    const QString empty = m_directory + QStringLiteral("/bez-programu");
    QDir().mkpath(empty);
    setVariable("PATH", QFile::encodeName(empty));
}

// Only the name's pointer is stored, so it must outlive this object, as string literals do.
void TestDesktop::setVariable(const char* variable, const QByteArray& value) {
    m_saved.emplace_back(variable, qgetenv(variable));
    value.isNull() ? qunsetenv(variable) : qputenv(variable, value);
}
