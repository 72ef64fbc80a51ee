// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Gener_Form.h"

#include "report/ProgressAnimation.h"

#include "components/KvPictures.h"
#include "components/LabelFont.h"

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {
/// How often, at most, a step repaints the window and lets pending input through.
constexpr qint64 MsBetweenRefreshes = 20;
// Panel1 is this wide and the window 2 pixels wider, 339, which leaves a one-pixel edge around the
// panel. The heights below are those of the whole window, so the panel gets 199 or 113.
constexpr int Width = 337;
constexpr int HeightWithEstimates = 201;
constexpr int HeightWithoutEstimates = 115;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

// The window gets its size and position from ZacniPrubeh(0, 0), which needs the controls to exist
// already. The timer starts last, before any step can ask it for the elapsed time.
TGener_F::TGener_F(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Gener_F"));
    makeControls();
    ZacniPrubeh(0, 0);
    m_sinceRefresh.start();
}

TGener_F::~TGener_F() = default;

void TGener_F::makeControls() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The height here is provisional: ZacniPrubeh resizes the panel before the constructor ends.
    Panel1->setGeometry(1, 1, Width, 142);

    Cin = makeLabel(Panel1, "Cin", QStringLiteral("Připravuji sestavu..."), {11, 8, 310, 25});
    Cin->setAlignment(Qt::AlignCenter);
    setBoldArial(Cin, 16, Qt::red);

    Animace = new ProgressAnimation(ProgressAnimation::Kind::Copying, Panel1);
    Animace->setObjectName(QStringLiteral("Animace"));
    Animace->setGeometry(30, 28, 272, 46);
    Animace2 = new ProgressAnimation(ProgressAnimation::Kind::Wheel, Panel1);
    Animace2->setObjectName(QStringLiteral("Animace2"));
    Animace2->setGeometry(144, 32, 36, 36);

    Gauge = new QProgressBar(Panel1);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setGeometry(11, 78, 313, 28);
    Gauge->setAlignment(Qt::AlignCenter);
    QPalette palette = Gauge->palette();
    palette.setColor(QPalette::Highlight, QColor(0, 128, 128));
    Gauge->setPalette(palette);

    BitBtn1 = new QPushButton(QStringLiteral("&Přerušit"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(128, 110, 75, 25);
    // Without focus the button cannot be pressed by a stray Space or Enter meant for another
    // control.
    BitBtn1->setFocusPolicy(Qt::NoFocus);
    BitBtn1->setIcon(KvPictures::picture(QStringLiteral("tStorno")));
    BitBtn1->hide();
    connect(BitBtn1, &QPushButton::clicked, this, &TGener_F::BitBtn1Click);

    LB_Zac =
        makeLabel(Panel1, "LB_Zac", QStringLiteral("Čas celkem (odhadem):"), {79, 141, 250, 16});
    LB_Doba = makeLabel(Panel1, "LB_Doba", QStringLiteral("Zbývá (odhadem):"), {115, 158, 214, 16});
    LB_Konec =
        makeLabel(Panel1, "LB_Konec", QStringLiteral("Očekávaný konec:"), {112, 174, 217, 16});
    for (QLabel* label : {LB_Zac, LB_Doba, LB_Konec})
        setBoldArial(label, 13, QColor(0, 0, 128));
    // These two lines lie over the same strip as Cin, so they start hidden; nothing in this class
    // shows them.
    Cin2 = makeLabel(Panel1, "Cin2", QString(), {11, 8, 310, 16});
    Cin3 = makeLabel(Panel1, "Cin3", QString(), {11, 24, 310, 16});
    Cin2->hide();
    Cin3->hide();
}

void TGener_F::setTitle(const QString& title) {
    if (!title.isEmpty())
        Cin->setText(title);
}

// Begins a new count and applies the settings stored so far. setEstimatesVisible and
// setCancelQuestion only store their values, so a change to the estimates shows at the next call
// of this method. It does not reset m_goOn: a window that was once cancelled stays cancelled.
void TGener_F::ZacniPrubeh(qint64 position, qint64 count) {
    m_estimate.start(position, count);
    // The gauge takes int while the counts are 64-bit, so larger values are capped: 3000000000
    // becomes 2147483647.
    Gauge->setMaximum(static_cast<int>(std::min<qint64>(m_estimate.maximum(), INT_MAX)));
    Gauge->setValue(static_cast<int>(std::min<qint64>(m_estimate.position(), INT_MAX)));
    const bool tall = m_estimatesVisible || m_cancelAllowed;
    const int height = tall ? HeightWithEstimates : HeightWithoutEstimates;
    Panel1->resize(Width, height - 2);
    resize(Width + 2, height);
    for (QLabel* label : {LB_Zac, LB_Doba, LB_Konec})
        label->setVisible(m_estimatesVisible);
    BitBtn1->setVisible(m_cancelAllowed && !m_cancelQuestion.isEmpty());
    // Has to follow resize, because the centre is worked out from the current size.
    centreOnScreen();
    // Paints at once instead of waiting for the event loop, which may not run while the writer is
    // busy.
    repaint();
}

bool TGener_F::KrokPrubehu() {
    // The first step makes the cancel button available; until then there is no work that it could
    // stop.
    if (!m_cancelAllowed) {
        m_cancelAllowed = true;
        BitBtn1->setVisible(!m_cancelQuestion.isEmpty());
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Every step is counted, even when the window is not refreshed, so the position stays exact
    // while the painting is limited.
    m_estimate.step(now);
    if (m_sinceRefresh.elapsed() >= MsBetweenRefreshes)
        refresh(now);
    // Read after refresh, so a click handled during this very step already returns false.
    return m_goOn;
}

void TGener_F::refresh(qint64 nowMs) {
    // Restarted before the work below, so the time spent on painting and events counts towards the
    // next interval.
    m_sinceRefresh.restart();
    Gauge->setValue(static_cast<int>(std::min<qint64>(m_estimate.position(), INT_MAX)));
    if (m_estimatesVisible) {
        // When there are no new labels, the old texts stay in place.
        if (const auto labels = m_estimate.labels(nowMs)) {
            LB_Zac->setText(labels->total);
            LB_Doba->setText(labels->remaining);
            LB_Konec->setText(labels->end);
        }
    }
    if (!isActiveWindow())
        raise();
    // Handlers run inside this call, BitBtn1Click among them, so the writer's step can be
    // re-entered by whatever input is delivered here.
    QCoreApplication::processEvents();
}

void TGener_F::BitBtn1Click() {
    m_goOn = false;
}

// With an available area of 1920 by 1040 at the origin and a window of 339 by 201, the centres are
// (959, 519) and (169, 100), so the window moves to (790, 419). Without a screen it stays where it
// is.
void TGener_F::centreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
