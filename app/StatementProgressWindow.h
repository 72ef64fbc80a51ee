// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/StatementProgress.h"
#include "components/WaitCursor.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

/// What the user sees of a running console statement: the hourglass from the start, and
/// for a slow statement a small borderless window in front (the statement, the rows read,
/// the time and "&Přerušit"). While a statement runs, input meant for other windows is
/// dropped and Esc anywhere stops the statement, as the button does.
class StatementProgressWindow : public QWidget, public StatementProgress::View {
    Q_OBJECT
public:
    /// stop: what "&Přerušit" and Esc do.
    StatementProgressWindow(std::function<void()> stop, QWidget* parent = nullptr);
    ~StatementProgressWindow() override;

    void runStarted() override;
    void showStatement(const QString& statement) override;
    void showProgress(qint64 rowsRead, qint64 elapsedMs) override;
    void processEvents() override;
    void runEnded() override;

    QLabel* titleLabel;
    QLabel* statementLabel;
    QLabel* rowsLabel;
    QLabel* timeLabel;
    QPushButton* stopButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isMine(QObject* target) const;

    std::function<void()> m_stop;
    std::optional<WaitCursor> m_waitCursor;
};
