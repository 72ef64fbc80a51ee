// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

#include <memory>
#include <vector>

/// datoskop-cli: picks the command by its name and runs it; prints the usage for --help
/// and for wrong usage.
class CliApplication {
public:
    /// Knows every command of the program.
    CliApplication();
    /// Runs with the arguments after the program name; returns the exit status.
    int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
    /// The usage text.
    QString usage() const;
    /// Whether the arguments ask for work that lays out text in fonts (a report printed to
    /// PDF), for which the program needs a GUI application (offscreen, no display).
    static bool needsFonts(const QStringList& arguments);
    /// Adds a command (the report writer adds its own).
    void add(std::unique_ptr<Command> command);

private:
    std::vector<std::unique_ptr<Command>> m_commands;
};
