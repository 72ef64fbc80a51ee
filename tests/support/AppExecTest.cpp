// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/appexec.h"
#include "support/AppExecText.h"
#include "support/CommandLine.h"
#include "tests/testsupport/LauncherFiles.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks two ways of starting a program: the TAppExec object, set up through its setters and run
// by Execute, and the single call SpustPrikaz. A failed start throws an exception with a French
// text chosen by error number, and ErrNo still gives the number afterwards. Small programs written
// into fresh directories record the arguments they receive, so the tests compare what reached the
// process. Execute may change the working directory of the whole test process, so the tests that
// set a path put the old directory back.
const QString notFound = QStringLiteral("Fichier non trouvé");
const QString accessDenied = QStringLiteral("Tentative de liaison dynamique à une tâche, ou "
                                            "erreur de partage, ou erreur de protection réseau");

TEST(ExecAppExec, DefaultsAndCommandLine) {
    TAppExec exec;
    EXPECT_TRUE(exec.ChangeDir());
    // -1 stands for nothing run yet and has its own text, checked below.
    EXPECT_EQ(exec.ErrNo(), -1);
    EXPECT_FALSE(exec.Wait());
    EXPECT_EQ(exec.WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(exec.ShowValue(), 1);
    EXPECT_TRUE(exec.ExeParams().isEmpty());
    EXPECT_EQ(exec.ErrorText(), QStringLiteral("Pas d'exécution"));

    exec.setExeName(QStringLiteral("command.com"));
    EXPECT_EQ(exec.CommandLineText(), QStringLiteral("command.com"));
    exec.setExeParams({QStringLiteral("/c"), QStringLiteral("copy a b")});
    // The text joins the parameters with plain spaces and adds no quotes, so the borders between
    // them cannot be read back from it.
    EXPECT_EQ(exec.CommandLineText(), QStringLiteral("command.com /c copy a b"));
}

TEST(ExecAppExec, ExePathLosesOneTrailingSeparatorButNotARoot) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\DATA\\", "C:\\DATA"},
        {"C:\\", "C:\\"},
        {"\\", "\\"},
        {"/data/", "/data"},
        {"/", "/"},
        {"/data", "/data"},
        {"", ""},
        {"D:/", "D:/"},
        {"/data//", "/data/"},
    };
    for (const auto& [given, stored] : cases) {
        TAppExec exec;
        exec.setExePath(QString::fromUtf8(given));
        EXPECT_EQ(exec.ExePath(), QString::fromUtf8(stored)) << given;
    }
}

TEST(ExecAppExec, WindowStateSetsTheShowValueOnChange) {
    TAppExec exec;
    exec.setWindowState(TWindowState::wsMinimized);
    EXPECT_EQ(exec.ShowValue(), 2);
    // Setting the same state again must leave both the state and the show value as they were.
    exec.setWindowState(TWindowState::wsMinimized);
    EXPECT_EQ(exec.WindowState(), TWindowState::wsMinimized);
    EXPECT_EQ(exec.ShowValue(), 2);
    exec.setWindowState(TWindowState::wsMaximized);
    EXPECT_EQ(exec.ShowValue(), 3);
    exec.setWindowState(TWindowState::wsNormal);
    EXPECT_EQ(exec.ShowValue(), 1);
}

TEST(ExecAppExec, ErrorTextsByNumber) {
    // 1, 31 and -2 have no text of their own and give an empty string, while 32 and 193 already
    // read as no error, in line with WinExec, where values above 31 mean success.
    const std::pair<int, QString> cases[] = {
        {-1, QStringLiteral("Pas d'exécution")},
        {0, QStringLiteral("Système dépassé en capacité mémoire, exécutable corrompu, ou "
                           "réallocations invalides")},
        {2, notFound},
        {3, QStringLiteral("Chemin non trouvé")},
        {5, accessDenied},
        {19, QStringLiteral("Tentative de chargement d'un exécutable compressé. Le fichier doit "
                            "être décompressé avant de pouvoir être chargé")},
        {21, QStringLiteral("Application nécessitant des extensions 32-bit")},
        {1, QString()},
        {31, QString()},
        {-2, QString()},
        {32, QStringLiteral("Pas d'erreur")},
        {193, QStringLiteral("Pas d'erreur")},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(AppExecErrorText(number), text) << number;
}

TEST(ExecAppExec, FailedStartsRaiseTheFrenchText) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("failed"));
    const QString plain = LauncherFiles::write(dir + QStringLiteral("/plain.txt"), "text");
    const QString garbage = LauncherFiles::write(dir + QStringLiteral("/garbage"), "\x01\x02zz");
    // With the execute permission set, the start gets past the permission check and fails on the
    // contents, giving 11; plain.txt lacks the permission and gives 5.
    QFile::setPermissions(garbage, QFile::permissions(garbage) | QFile::ExeOwner);
    // The numbers separate a missing name (2) from a path that leads through a regular file (3)
    // and from something present that may not be run, such as a directory (5).
    const std::tuple<QString, int, QString> cases[] = {
        {dir + QStringLiteral("/missing"), 2, notFound},
        {QStringLiteral("no-such-program-anywhere"), 2, notFound},
        {dir, 5, accessDenied},
        {plain, 5, accessDenied},
        {plain + QStringLiteral("/below"), 3, QStringLiteral("Chemin non trouvé")},
        {garbage, 11,
         QStringLiteral("Exécutable invalide, application non Windows, ou erreur dans "
                        "l'image du fichier .EXE")},
    };
    for (const auto& [program, code, text] : cases) {
        TAppExec exec;
        exec.setExeName(program);
        exec.setWait(true);
        try {
            exec.Execute();
            // Reached when Execute did not throw, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "started " << qPrintable(program);
        } catch (const EAppExecWinExec& e) {
            EXPECT_EQ(e.message(), text) << qPrintable(program);
        }
        // The number has to outlive the exception, as callers read it from the object after
        // catching.
        EXPECT_EQ(exec.ErrNo(), code) << qPrintable(program);
    }
}

TEST(ExecAppExec, ErrNoAfterStartsWithAndWithoutWaiting) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("errno"));
    const QString out = dir + QStringLiteral("/args");
    TAppExec exec;
    exec.setExeName(LauncherFiles::recorder(dir, QStringLiteral("rec"), out));
    // ExeParams gives access to the list itself, so it can be extended in place. An element is
    // split into words by its quotes: these two elements arrive as three arguments.
    exec.ExeParams() << QStringLiteral("first 'two words'") << QStringLiteral("last");
    exec.Execute();
    // Without waiting, a successful start leaves the number at -1, the same value as before any
    // start.
    EXPECT_EQ(exec.ErrNo(), -1);
    // Execute may return before the program has written anything, so the lines have to be awaited.
    EXPECT_EQ(LauncherFiles::awaitLines(out), (QStringList{"first", "two words", "last"}));

    // Without this the file of the first run would satisfy the existence check after the second.
    QFile::remove(out);
    exec.setWait(true);
    exec.setExeParams({QStringLiteral("waited")});
    exec.Execute();
    EXPECT_EQ(exec.ErrNo(), 0);
    // Waited for: the program has written its file before Execute returned.
    ASSERT_TRUE(QFile::exists(out));
    EXPECT_EQ(LauncherFiles::awaitLines(out), QStringList{"waited"});
}

TEST(ExecAppExec, FindsTheProgramInPathAsExecvpWould) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("path"));
    const QString first = dir + QStringLiteral("/first"), second = dir + QStringLiteral("/second");
    QDir().mkpath(first);
    QDir().mkpath(second);
    const QString out = dir + QStringLiteral("/args");
    // The first directory holds a file of the name that cannot run; the second the program.
    LauncherFiles::write(first + QStringLiteral("/tool"), "not a program");
    LauncherFiles::recorder(second, QStringLiteral("tool"), out);
    LauncherFiles::write(second + QStringLiteral("/plain"), "not a program");
    const QByteArray savedPath = qgetenv("PATH");
    // The usual directories stay at the end so that the commands the test scripts need can still
    // be found.
    qputenv("PATH", QFile::encodeName(first + QLatin1Char(':') + second) + ":/usr/bin:/bin");
    TAppExec exec;
    exec.setWait(true);
    exec.setExeName(QStringLiteral("tool"));
    exec.setExeParams({QStringLiteral("found")});
    // The file in the first directory lacks the execute permission, so the search must go on to
    // the second directory instead of stopping at the first match.
    exec.Execute();
    exec.setExeName(QStringLiteral("plain"));
    // Here no later directory offers a file that can run, so the search ends with access denied
    // (5) and not with not found (2), as execvp does after a refused match.
    EXPECT_THROW(exec.Execute(), EAppExecWinExec);
    qputenv("PATH", savedPath);
    EXPECT_EQ(exec.ErrNo(), 5);
    EXPECT_EQ(LauncherFiles::awaitLines(out), QStringList{"found"});
}

TEST(ExecAppExec, ChangesIntoExePathAndStaysThere) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("chdir"));
    // Execute changes the directory of this process and does not change it back, so the test keeps
    // the old one to restore at the end.
    const QString before = QDir::currentPath();
    TAppExec exec;
    // The script writes to a relative name, so finding the file in dir shows that the program
    // itself ran there.
    exec.setExeName(LauncherFiles::script(dir, QStringLiteral("where"), "pwd > where.txt"));
    exec.setExePath(dir + QLatin1Char('/'));
    exec.setWait(true);
    exec.Execute();
    // The canonical path is needed because the temporary directory may be reached through a
    // symbolic link, which the system resolves when it reports the working directory.
    EXPECT_EQ(QDir::currentPath(), QDir(dir).canonicalPath());
    EXPECT_EQ(LauncherFiles::awaitLines(dir + QStringLiteral("/where.txt")),
              QStringList{QDir(dir).canonicalPath()});

    exec.setExePath(dir + QStringLiteral("/missing"));
    // The inner handler checks the message and throws again, so that the macro around it can still
    // check the type.
    EXPECT_THROW(
        {
            try {
                exec.Execute();
            } catch (const EAppExecChDir& e) {
                EXPECT_TRUE(e.message().startsWith(dir + QStringLiteral("/missing: ")));
                throw;
            }
        },
        EAppExecChDir);
    QDir::setCurrent(before);
}

TEST(ExecAppExec, OverlongCommandLineIsRefusedWhole) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("long"));
    const QString out = dir + QStringLiteral("/args");
    const QString before = QDir::currentPath();
    TAppExec exec;
    exec.setExeName(LauncherFiles::recorder(dir, QStringLiteral("rec"), out));
    exec.setExePath(dir);
    exec.setWait(true);
    // What is left for one parameter after the program name and the space between them. A name of
    // 40 characters leaves MaxLength - 41, and one x more is over the limit.
    const int room = CommandLine::MaxLength - exec.ExeName().size() - 1;
    exec.setExeParams({QString(room + 1, QLatin1Char('x'))});
    EXPECT_THROW(exec.Execute(), EAppExecWinExec);
    EXPECT_EQ(exec.ErrNo(), 206);
    // The length is checked before the change of directory, so a refused start leaves the
    // directory alone and runs nothing.
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_FALSE(QFile::exists(out));

    // Exactly at the limit the command still starts, and the parameter arrives uncut.
    exec.setExeParams({QString(room, QLatin1Char('x'))});
    exec.Execute();
    EXPECT_EQ(LauncherFiles::awaitLines(out), QStringList{QString(room, QLatin1Char('x'))});
    QDir::setCurrent(before);
}

TEST(ExecSpustPrikaz, RunsTheProgramWithQuotedParametersAsWords) {
    const QString dir = TestEnvironment::freshDir(QStringLiteral("spust"));
    const QString out = dir + QStringLiteral("/args");
    const QString spool = dir + QStringLiteral("/Kov Tisk.txt");
    // The semicolon and the spaces would split this into several commands in a shell; quoted, it
    // has to arrive as one argument.
    const QString port = QStringLiteral("lpt1;rm -rf x");
    SpustPrikaz(LauncherFiles::recorder(dir, QStringLiteral("rec"), out),
                QStringLiteral("/c copy ") + CommandLine::quote(spool) + QLatin1Char(' ') +
                    CommandLine::quote(port),
                TWindowState::wsMinimized, true);
    // The call was told to wait, so the file must exist by now without any polling.
    ASSERT_TRUE(QFile::exists(out));
    EXPECT_EQ(LauncherFiles::awaitLines(out), (QStringList{"/c", "copy", spool, port}));
}

TEST(ExecSpustPrikaz, WithoutAProgramTheInterpreterIsMissing) {
    try {
        // With an empty program name there is no interpreter to be found for the parameters, and
        // the failure carries the text of error 2.
        SpustPrikaz(QString(), QStringLiteral("/c dir"), TWindowState::wsMinimized, true);
        ADD_FAILURE() << "command.com started";
    } catch (const EAppExecWinExec& e) {
        EXPECT_EQ(e.message(), notFound);
    }
}

} // namespace
