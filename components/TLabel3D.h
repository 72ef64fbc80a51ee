// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

/// A caption drawn raised, with a light and a dark edge behind the text, that reports a
/// double-click.
class TLabel3D : public QLabel {
    Q_OBJECT
public:
    explicit TLabel3D(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;

Q_SIGNALS:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
