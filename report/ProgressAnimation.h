// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

/// A small animation of our own painting that runs while it is shown: a sheet of paper
/// flying from one folder to another (Copying), or a turning wheel of five frames (Wheel).
class ProgressAnimation : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Copying, Wheel };

    ProgressAnimation(Kind kind, QWidget* parent = nullptr);

    /// The frame shown now, from 0.
    int frame() const { return m_frame; }
    /// The number of frames before the animation starts again.
    int frameCount() const;
    bool running() const { return m_timer.isActive(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void nextFrame();
    void paintCopying(QPainter& painter) const;
    void paintWheel(QPainter& painter) const;

    Kind m_kind;
    int m_frame = 0;
    QTimer m_timer;
};
