// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Dialogs.h"

#include <QMessageBox>

#include <memory>

class QWidget;

/// Builds the Qt message box for one of our boxes and reads its answer back, so the mapping
/// of captions, buttons, icons and defaults can be checked without running the box.
class MessageBoxBuilder {
public:
    /// A ready, application-modal box: the caption, the text with every CR shown as a line
    /// break, the buttons captioned the way Czech boxes are ("&Ano", "&Ne", "OK", "Storno",
    /// ...), the icon and the default button.
    static std::unique_ptr<QMessageBox> build(const Dialogs::Message& box,
                                              QWidget* parent = nullptr);
    /// The result of a box that has been run: the button pressed, or for a box closed
    /// without one, the answer its escape button stands for.
    static Dialogs::Result result(const QMessageBox& box);
    /// The text with CR LF and lone CR turned into line feeds.
    static QString lineBreaks(const QString& text);
};
