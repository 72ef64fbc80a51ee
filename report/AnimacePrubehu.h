// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

/// A small animation of our own painting that runs while it is shown: a sheet of paper
/// flying from one folder to another (Kopirovani), or a turning wheel of five frames (Kolo).
class AnimacePrubehu : public QWidget {
    Q_OBJECT
public:
    enum class Druh { Kopirovani, Kolo };

    AnimacePrubehu(Druh druh, QWidget* parent = nullptr);

    /// The frame shown now, from 0.
    int snimek() const { return m_snimek; }
    /// The number of frames before the animation starts again.
    int pocetSnimku() const;
    bool bezi() const { return m_casovac.isActive(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void dalsiSnimek();
    void kresliKopirovani(QPainter& painter) const;
    void kresliKolo(QPainter& painter) const;

    Druh m_druh;
    int m_snimek = 0;
    QTimer m_casovac;
};
