// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/report/export/TestovaPlocha.h"

#include "tests/support/LauncherFiles.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Gives a test its own file associations: XDG variables lead into a fresh folder where
// application/vnd.ms-excel belongs to a recorder program. Every change of the environment goes
// through nastav(), which pushes the previous value onto m_puvodni, and the destructor unwinds
// that list. After something has been opened, argumenty() reads back what the recorder wrote to
// m_zaznam.
TestovaPlocha::TestovaPlocha()
    : m_adresar(TestEnvironment::freshDir(QStringLiteral("plocha"))),
      m_zaznam(m_adresar + QStringLiteral("/spusteno")) {
    for (const char* session :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        nastav(session, QByteArray());
    // These folders are created before use, as mimeapps.list is later written into /config.
    const std::pair<const char*, const char*> xdg[] = {{"XDG_DATA_HOME", "/data"},
                                                       {"XDG_CONFIG_HOME", "/config"},
                                                       {"XDG_DATA_DIRS", "/system"},
                                                       {"XDG_CONFIG_DIRS", "/system-config"}};
    for (const auto& [promenna, podadresar] : xdg) {
        const QString cesta = m_adresar + QLatin1String(podadresar);
        QDir().mkpath(cesta);
        nastav(promenna, QFile::encodeName(cesta));
    }
    const QString applications = m_adresar + QStringLiteral("/data/applications");
    QDir().mkpath(applications);
    // The recorder comes first because its path goes into the Exec line below, where %f stands for
    // the opened file.
    const QString tabulkovy =
        LauncherFiles::recorder(m_adresar, QStringLiteral("tabulkovy"), m_zaznam);
    LauncherFiles::write(applications + QStringLiteral("/datoskop-test-tabulky.desktop"),
                         "[Desktop Entry]\nType=Application\nName=Tabulky\nExec=" +
                             QFile::encodeName(tabulkovy) + " %f\n");
    LauncherFiles::write(
        m_adresar + QStringLiteral("/config/mimeapps.list"),
        "[Default Applications]\napplication/vnd.ms-excel=datoskop-test-tabulky.desktop\n");
}

// A null saved value means the variable was not set, so it is removed again rather than set to
// nothing.
TestovaPlocha::~TestovaPlocha() {
    // Backwards, so a variable set twice gets its first value back.
    for (auto it = m_puvodni.rbegin(); it != m_puvodni.rend(); ++it)
        it->second.isNull() ? qunsetenv(it->first) : qputenv(it->first, it->second);
}

QString TestovaPlocha::chybi() {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        return QStringLiteral("xdg-mime (xdg-utils) is not installed");
    // Checked at this fixed path, while xdg-mime may be anywhere in PATH.
    if (!QFileInfo(QStringLiteral("/usr/bin/file")).isExecutable())
        return QStringLiteral("file is not installed");
    return {};
}

QStringList TestovaPlocha::argumenty() const {
    return LauncherFiles::awaitLines(m_zaznam);
}

// It lasts until the destructor runs; calling it twice is harmless, as the older PATH is restored
// last.
void TestovaPlocha::bezProgramu() {
    const QString prazdny = m_adresar + QStringLiteral("/bez-programu");
    QDir().mkpath(prazdny);
    nastav("PATH", QFile::encodeName(prazdny));
}

void TestovaPlocha::nastav(const char* promenna, const QByteArray& hodnota) {
    // The old value must be read before the next line overwrites it.
    m_puvodni.emplace_back(promenna, qgetenv(promenna));
    hodnota.isNull() ? qunsetenv(promenna) : qputenv(promenna, hodnota);
}
