// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

/// A shown, active window holding the control under test and a plain edit to move the focus
/// to, so entry and exit can be driven as a user would.
template <typename Control> class FocusWindow {
public:
    FocusWindow() : control(new Control(&window)), other(new QLineEdit(&window)) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(control);
        layout->addWidget(other);
        other->setFocus();
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            ADD_FAILURE() << "the test window did not become active";
    }

    /// Moves the focus into the control as the program does (Qt selects nothing itself then).
    void enter() { control->setFocus(Qt::OtherFocusReason); }
    /// Moves the focus on to the other edit.
    void leave() { other->setFocus(Qt::TabFocusReason); }

    QWidget window;
    Control* control;
    QLineEdit* other;
};

/// Sends Enter to a control; true when the control kept the key for itself.
inline bool sendEnter(QWidget& control) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&control, &enter);
    return enter.isAccepted();
}
