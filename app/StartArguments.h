// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// The program's command line: `datoskop [DIRECTORY | TABLE]`, `--version` or `--help`.
/// A directory is where the window starts; a table starts the window in its directory with
/// the table open.
struct StartArguments {
    enum Action { Start, ShowVersion, ShowUsage, WrongUsage };

    Action action = Start;
    /// The directory or table to start in; empty for the current directory.
    QString path;

    /// Reads the arguments after the program's name (Qt's own options already taken out).
    static StartArguments parse(const QStringList& arguments);
    /// The text of --help and of wrong usage.
    static QString usage();
};
