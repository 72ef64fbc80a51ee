// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DesktopAssociation.h"
#include "support/Execfile.h"
#include "tests/testsupport/LauncherFiles.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A desktop of our own: XDG directories in a temporary folder, a test opener registered as
// the default program for plain text, and no desktop session for xdg-mime to defer to.
class LauncherAssociation : public ::testing::Test {
protected:
    // The variables are saved first, then cleared or redirected, and after that the files are
    // written into the directories they point to. A test that changes this order would save the
    // redirected values and hand them on to later tests.
    void SetUp() override {
        // A skip here leaves m_saved empty, and TearDown, which still runs, then has nothing to
        // restore.
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty() ||
            !QFileInfo(QStringLiteral("/usr/bin/file")).isExecutable())
            GTEST_SKIP() << "xdg-mime (xdg-utils) or file is not installed";
        m_dir = TestEnvironment::freshDir(QStringLiteral("desktop"));
        // For an unset variable qgetenv returns a null array, for one set to nothing an empty one;
        // TearDown relies on the difference.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS",
                                 "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            m_saved.emplace_back(name, qgetenv(name));
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
        qunsetenv("KDE_FULL_SESSION");
        qunsetenv("GNOME_DESKTOP_SESSION_ID");
        setDir("XDG_DATA_HOME", QStringLiteral("/data"));
        setDir("XDG_CONFIG_HOME", QStringLiteral("/config"));
        setDir("XDG_DATA_DIRS", QStringLiteral("/system"));
        setDir("XDG_CONFIG_DIRS", QStringLiteral("/system-config"));
        QDir().mkpath(m_dir + QStringLiteral("/data/applications"));

        m_out = m_dir + QStringLiteral("/opened");
        m_opener = LauncherFiles::recorder(m_dir, QStringLiteral("opener"), m_out);
        // The extra argument --from-entry marks a start that went through this Exec line, so the
        // tests can tell it from a direct start of the opener.
        m_entry = LauncherFiles::write(
            m_dir + QStringLiteral("/data/applications/datoskop-test-opener.desktop"),
            "[Desktop Entry]\nType=Application\nName=Opener\nExec=" + QFile::encodeName(m_opener) +
                " --from-entry %f\n");
        // This list is what ties text/plain to the entry above; the desktop file alone would not
        // make it the default.
        LauncherFiles::write(m_dir + QStringLiteral("/config/mimeapps.list"),
                             "[Default Applications]\ntext/plain=datoskop-test-opener.desktop\n");
        // The space in the name shows whether the path stays one argument on its way to the
        // program.
        m_document = LauncherFiles::write(m_dir + QStringLiteral("/my report.txt"), "plain text\n");
    }

    void TearDown() override {
        // A variable that was not set before is removed again, not set to an empty value.
        for (const auto& [name, value] : m_saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    // Creates the directory under m_dir and points the variable at it, so m_dir must be set and
    // the old value saved before the call.
    void setDir(const char* variable, const QString& sub) {
        QDir().mkpath(m_dir + sub);
        qputenv(variable, QFile::encodeName(m_dir + sub));
    }

    QString m_dir, m_out, m_opener, m_entry, m_document;
    // The names are string literals, so keeping bare pointers is enough; the values are copies.
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

TEST_F(LauncherAssociation, DocumentOpensInTheRegisteredProgram) {
    // Starts at a value other than 0, so that the check below proves the lookup has set it.
    int error = -1;
    EXPECT_EQ(DesktopAssociation::commandFor(m_document, error),
              (QStringList{m_opener, "--from-entry", m_document}));
    EXPECT_EQ(error, 0);

    TExecFile exec;
    exec.setAssociate(true);
    exec.setCommandLine(m_document);
    // Parameters come after the whole command taken from the entry, so --readonly is expected
    // behind the document.
    exec.setParameters(QStringLiteral("--readonly"));
    EXPECT_TRUE(exec.Execute());
    EXPECT_GT(exec.ProcessId(), 0);
    // The start does not wait for the opener, so its output has to be awaited.
    EXPECT_EQ(LauncherFiles::awaitLines(m_out),
              (QStringList{"--from-entry", m_document, "--readonly"}));
}

TEST_F(LauncherAssociation, RelativeNameReachesTheProgramAsAnAbsolutePath) {
    const QString before = QDir::currentPath();
    // The relative name is resolved against this directory during the lookup. The old directory is
    // restored before the check.
    QDir::setCurrent(m_dir);
    int error = -1;
    const QStringList command =
        DesktopAssociation::commandFor(QStringLiteral("my report.txt"), error);
    QDir::setCurrent(before);
    // The document is the third word of the command; value() gives an empty string if the list is
    // shorter, so the check fails without a crash.
    EXPECT_EQ(command.value(2), m_document);
}

TEST_F(LauncherAssociation, TypeWithoutDefaultFallsBackToXdgOpen) {
    // The private configuration names no default for PDF, while the header makes the file
    // recognisable as one.
    const QString pdf = LauncherFiles::write(m_dir + QStringLiteral("/a.pdf"), "%PDF-1.4\n%\n");
    int error = -1;
    // The fallback is the full path of xdg-open followed by the document, and it counts as
    // success.
    EXPECT_EQ(DesktopAssociation::commandFor(pdf, error),
              (QStringList{QStandardPaths::findExecutable(QStringLiteral("xdg-open")), pdf}));
    EXPECT_EQ(error, 0);
}

// An xdg-mime that never answers: the program goes on meanwhile (its timers run) and the
// lookup gives up after a few seconds for xdg-open.
TEST(LauncherLookup, AHungLookupKeepsTheProgramGoingAndGivesUp) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("hung-desktop"));
    // exec replaces the shell by sleep, so ending the process ends the sleep too and leaves no
    // child behind.
    LauncherFiles::script(dir, QStringLiteral("xdg-mime"), "exec sleep 60\n");
    const QString opener = LauncherFiles::script(dir, QStringLiteral("xdg-open"), "exit 0\n");
    const QString document = LauncherFiles::write(dir + QStringLiteral("/a.xls"), "x");
    const QByteArray path = qgetenv("PATH");
    // The directory goes first so that the two scripts hide the installed programs; the old path
    // stays behind it because the script needs sleep.
    qputenv("PATH", QFile::encodeName(dir) + ':' + path);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    // The timer fires only while events are processed. More than 10 ticks of 50 ms mean that the
    // lookup kept them flowing for over half a second.
    ticker.start(50);
    QElapsedTimer clock;
    clock.start();
    int error = -1;
    const QStringList command = DesktopAssociation::commandFor(document, error);
    const qint64 took = clock.elapsed();
    qputenv("PATH", path);
    EXPECT_EQ(command, (QStringList{opener, document}));
    EXPECT_EQ(error, 0);
    EXPECT_GT(ticks, 10);
    // Far below the 60 seconds of the script, so the lookup must have given up by itself, with
    // room for a slow machine.
    EXPECT_LT(took, 8000);
}

TEST_F(LauncherAssociation, MissingDocumentFailsWithoutASecondStart) {
    // A missing file in an existing directory gives 2, a missing directory 3.
    const std::pair<QString, int> cases[] = {
        {m_dir + QStringLiteral("/none.xls"), 2},
        {m_dir + QStringLiteral("/no dir/none.xls"), 3},
    };
    for (const auto& [file, code] : cases) {
        TExecFile exec;
        int calls = 0;
        exec.setOnFail([&](QObject*) { ++calls; });
        exec.setAssociate(true);
        exec.setCommandLine(file);
        EXPECT_FALSE(exec.Execute());
        EXPECT_EQ(exec.ErrorCode(), code);
        // The handler must hear of the failure once, although with an association there are two
        // steps that could fail: the lookup and the start.
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(LauncherAssociation, OverlongCommandAfterAssociationIsNotStarted) {
    // The name has 204 characters, within the 255 bytes that Linux file systems usually allow, so
    // the file can be created. Together with the 255 characters of parameters the command becomes
    // too long.
    const QString longName = LauncherFiles::write(
        m_dir + QLatin1Char('/') + QString(200, QLatin1Char('n')) + QStringLiteral(".txt"),
        "text\n");
    TExecFile exec;
    exec.setAssociate(true);
    exec.setCommandLine(longName);
    exec.setParameters(QString(255, QLatin1Char('p')));
    EXPECT_FALSE(exec.Execute());
    EXPECT_EQ(exec.ErrorCode(), 206);
    // The opener would have written this file, so its absence shows that nothing was started.
    EXPECT_FALSE(QFile::exists(m_out));
}

TEST_F(LauncherAssociation, EntryInAVendorSubdirectory) {
    // This lies under XDG_DATA_DIRS, while the opener entry lies under XDG_DATA_HOME, so the two
    // lookups below cover both places.
    const QString vendor = m_dir + QStringLiteral("/system/applications/kov");
    QDir().mkpath(vendor);
    const QString entry = LauncherFiles::write(vendor + QStringLiteral("/tabulka.desktop"),
                                               "[Desktop Entry]\nExec=x %f\n");
    // A hyphen in the name of an entry can stand for a subdirectory: kov-tabulka.desktop is found
    // as kov/tabulka.desktop.
    EXPECT_EQ(DesktopAssociation::findDesktopFile(QStringLiteral("kov-tabulka.desktop")), entry);
    EXPECT_EQ(DesktopAssociation::findDesktopFile(QStringLiteral("datoskop-test-opener.desktop")),
              m_entry);
    EXPECT_TRUE(DesktopAssociation::findDesktopFile(QStringLiteral("none.desktop")).isEmpty());
    // A name that climbs out of the applications directory finds nothing.
    EXPECT_TRUE(DesktopAssociation::findDesktopFile(QStringLiteral("../x.desktop")).isEmpty());
}

} // namespace
