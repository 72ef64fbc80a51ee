// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// What the desktop opens a file with: the default program of the file's type, found with
/// xdg-mime and its .desktop entry in the XDG data directories; xdg-open when that finds
/// nothing or xdg-mime takes longer than a few seconds. While xdg-mime is asked, the
/// program's windows go on painting.
class DesktopAssociation {
public:
    /// The program and its arguments that open the file (its absolute path as one
    /// argument), or an empty list with the Windows code of the failure in errorCode:
    /// 2 the file does not exist, 3 its directory does not exist, 31 nothing opens it.
    static QStringList commandFor(const QString& file, int& errorCode);

    /// The path of a desktop entry by its id ("vendor-app.desktop" may also lie in the
    /// subdirectory vendor/), searched in the applications directories of XDG_DATA_HOME
    /// and XDG_DATA_DIRS in that order; empty when there is none.
    static QString findDesktopFile(const QString& desktopId);
};
