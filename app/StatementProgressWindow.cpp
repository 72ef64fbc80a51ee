// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatementProgressWindow.h"

#include "components/KvPictures.h"
#include "components/LabelFont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTime>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// Shows the running statement and, from runStarted() to runEnded(), filters the events of the
// whole application. The constructor builds the hidden window once; showStatement() fills, sizes
// and centres it, and showProgress() then changes only the two counters. Events let through by
// processEvents() pass eventFilter(), which turns Esc into m_stop and uses isUserInput() and
// isMine() to decide what is dropped.
constexpr int Width = 337;

// Shortcut and ShortcutOverride are listed beside the key events because a menu shortcut would
// otherwise still fire in another window. Types not listed, such as paint, timer and mouse move
// events, get through.
bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
} // namespace

StatementProgressWindow::StatementProgressWindow(std::function<void()> stop, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_stop(std::move(stop)) {
    setObjectName(QStringLiteral("StatementProgress"));
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->addWidget(panel);

    titleLabel = new QLabel(QStringLiteral("Probíhá příkaz..."), panel);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setAlignment(Qt::AlignCenter);
    setBoldArial(titleLabel, 16, Qt::red);
    statementLabel = new QLabel(panel);
    statementLabel->setObjectName(QStringLiteral("statementLabel"));
    statementLabel->setWordWrap(true);
    // Without this the label would guess the format, and a statement that looks like markup would
    // be shown as rich text.
    statementLabel->setTextFormat(Qt::PlainText);
    // 24 equals the side margins of both layouts, 2 * (1 + 11), so the text is 337 - 24 = 313
    // pixels wide.
    statementLabel->setFixedWidth(Width - 24);
    rowsLabel = new QLabel(panel);
    rowsLabel->setObjectName(QStringLiteral("rowsLabel"));
    timeLabel = new QLabel(panel);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    for (QLabel* label : {rowsLabel, timeLabel})
        setBoldArial(label, 13, QColor(0, 0, 128));
    stopButton = new QPushButton(KvPictures::picture(QStringLiteral("tStorno")),
                                 QStringLiteral("&Přerušit"), panel);
    stopButton->setObjectName(QStringLiteral("stopButton"));
    stopButton->setFocusPolicy(Qt::NoFocus);
    connect(stopButton, &QPushButton::clicked, this, [this] { m_stop(); });

    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(11, 8, 11, 8);
    inner->addWidget(titleLabel);
    inner->addWidget(statementLabel);
    inner->addWidget(rowsLabel);
    inner->addWidget(timeLabel);
    inner->addWidget(stopButton, 0, Qt::AlignHCenter);
    setFixedWidth(Width);
}

StatementProgressWindow::~StatementProgressWindow() {
    // Covers a window destroyed before runEnded(); removing a filter that is not installed does
    // nothing.
    qApp->removeEventFilter(this);
}

void StatementProgressWindow::runStarted() {
    m_waitCursor.emplace();
    qApp->installEventFilter(this);
}

void StatementProgressWindow::showStatement(const QString& statement) {
    const QString oneLine = statement.simplified();
    // The limit is 3 * 313 = 939 pixels, about three wrapped lines, so a long statement cannot
    // make the window grow without bound.
    statementLabel->setText(
        fontMetrics().elidedText(oneLine, Qt::ElideRight, 3 * statementLabel->width()));
    // The counters get their text before adjustSize(), so that the size and the centring below
    // count them in.
    showProgress(0, 0);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
}

void StatementProgressWindow::showProgress(qint64 rowsRead, qint64 elapsedMs) {
    rowsLabel->setText(QStringLiteral("Přečteno řádků: %1").arg(QLocale().toString(rowsRead)));
    // The remainder keeps the value inside one day, which QTime needs and an int can hold:
    // 3,725,000 ms shows as 1:02:05, and after 24 hours the display starts again at 0:00:00.
    timeLabel->setText(
        QStringLiteral("Doba: %1")
            .arg(QTime::fromMSecsSinceStartOfDay(static_cast<int>(elapsedMs % (24 * 3600 * 1000)))
                     .toString(QStringLiteral("H:mm:ss"))));
}

void StatementProgressWindow::processEvents() {
    QCoreApplication::processEvents();
}

void StatementProgressWindow::runEnded() {
    qApp->removeEventFilter(this);
    hide();
    m_waitCursor.reset();
}

namespace {
// Whether the target is the window or one of its widgets.
bool belongsTo(const QObject* target, const QWidget* window) {
    // activeModalWidget() gives null when no modal box is open.
    if (!window)
        return false;
    // Input reaches the native QWindow before the widget inside it. Without this test the filter
    // would drop it there, and the stop button would never see its click.
    if (target == window->windowHandle())
        return true;
    const auto* widget = qobject_cast<const QWidget*>(target);
    return widget && (widget == window || window->isAncestorOf(widget));
}
} // namespace

// This window, and a box shown meanwhile (an error of some event), take their input.
bool StatementProgressWindow::isMine(QObject* target) const {
    return belongsTo(target, this) || belongsTo(target, QApplication::activeModalWidget());
}

// Esc anywhere stops the statement; clicks and keys meant for the other windows, and
// closing them, wait for no one: they are dropped while the statement runs.
bool StatementProgressWindow::eventFilter(QObject* watched, QEvent* event) {
    // Tested before isMine(), so Esc stops the statement even while a modal box has the focus.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_stop();
        return true;
    }
    if (event->type() == QEvent::Close && !isMine(watched)) {
        // A close event starts out accepted; swallowing it alone would let the sender go on and
        // close the window.
        event->ignore();
        return true;
    }
    if (isUserInput(event->type()) && !isMine(watched))
        return true;
    return QWidget::eventFilter(watched, event);
}
