// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QStringList>

/// The program's button pictures, by name ("tOK", "tStorno", ...): small vector drawings
/// that stay sharp at any scale, dimmed when their button is disabled.
class KvPictures {
public:
    /// The picture of that name; a null icon for a name the program has no picture of.
    static QIcon picture(const QString& name);
    /// The names of every picture.
    static QStringList names();
};
