// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// Small programs and files for the launcher tests, written into a test's own directory.
namespace LauncherFiles {

/// Writes a file with the content; returns its path.
QString write(const QString& path, const QByteArray& content);
/// Writes an executable /bin/sh script with the body; returns its path.
QString script(const QString& dir, const QString& name, const QByteArray& body);
/// A script that writes each of its arguments as one line into `output` (whole, at once).
QString recorder(const QString& dir, const QString& name, const QString& output);
/// The lines of a file written by a program that was not waited for: polls until it
/// exists (at most a few seconds); throws nothing, an absent file gives no lines.
QStringList awaitLines(const QString& path);

} // namespace LauncherFiles
