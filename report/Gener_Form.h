// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/writer/ProgressEstimate.h"

#include <QElapsedTimer>
#include <QWidget>

class ProgressAnimation;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

/// The progress window of a report being written: a borderless window centred on the
/// screen with the title, two animations, the gauge, the time estimates and "&Přerušit".
/// Between steps it lets the pending input through now and then (a few times a second
/// at most per frame), so the window repaints and the cancel button can be clicked
/// while the writer keeps the thread busy.
class TGener_F : public QWidget {
    Q_OBJECT
public:
    explicit TGener_F(QWidget* parent = nullptr);
    ~TGener_F() override;

    /// Puts a title into Cin (an empty title keeps "Připravuji sestavu...").
    void setTitle(const QString& title);
    /// Whether the estimate labels are shown (the window grows to take them).
    void setEstimatesVisible(bool visible) { m_estimatesVisible = visible; }
    /// The cancel question; an empty one hides the cancel button.
    void setCancelQuestion(const QString& text) { m_cancelQuestion = text; }

    /// Sets the gauge's position and maximum and the window's size.
    void ZacniPrubeh(qint64 position, qint64 count);
    /// One step: shows the cancel button, moves the gauge, rewrites the estimates at most
    /// once a second, keeps the window in front and lets pending input through.
    /// False once "&Přerušit" was clicked.
    bool KrokPrubehu();
    /// "&Přerušit": the writer stops after the record it is writing.
    void BitBtn1Click();

    bool goOn() const { return m_goOn; }
    const ProgressEstimate& estimate() const { return m_estimate; }

    QFrame* Panel1;
    QLabel* Cin;
    ProgressAnimation* Animace;
    ProgressAnimation* Animace2;
    QProgressBar* Gauge;
    QPushButton* BitBtn1;
    QLabel* LB_Zac;
    QLabel* LB_Doba;
    QLabel* LB_Konec;
    QLabel* Cin2;
    QLabel* Cin3;

private:
    void makeControls();
    void refresh(qint64 nowMs);
    void centreOnScreen();

    bool m_goOn = true;
    bool m_estimatesVisible = false;
    bool m_cancelAllowed = false;
    QString m_cancelQuestion = QStringLiteral("Přejete si přerušit vytváření sestavy?");
    ProgressEstimate m_estimate;
    QElapsedTimer m_sinceRefresh;
};
