// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Gener_Form.h"

#include "report/AnimacePrubehu.h"

#include "components/KvObrazky.h"

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {
/// How often, at most, a step repaints the window and lets pending input through.
constexpr qint64 MsMeziObnovou = 20;
constexpr int Sirka = 337;
constexpr int VyskaSOdhady = 201;
constexpr int VyskaBezOdhadu = 115;

QLabel* popisek(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

void nastavPismo(QLabel* label, int pixels, const QColor& color) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}
} // namespace

TGener_F::TGener_F(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Gener_F"));
    vytvorOvladace();
    ZacniPrubeh(0, 0);
    m_obnova.start();
}

TGener_F::~TGener_F() = default;

void TGener_F::vytvorOvladace() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(1, 1, Sirka, 142);

    Cin = popisek(Panel1, "Cin", QStringLiteral("Připravuji sestavu..."), {11, 8, 310, 25});
    Cin->setAlignment(Qt::AlignCenter);
    nastavPismo(Cin, 16, Qt::red);

    Animace = new AnimacePrubehu(AnimacePrubehu::Druh::Kopirovani, Panel1);
    Animace->setObjectName(QStringLiteral("Animace"));
    Animace->setGeometry(30, 28, 272, 46);
    Animace2 = new AnimacePrubehu(AnimacePrubehu::Druh::Kolo, Panel1);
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
    BitBtn1->setFocusPolicy(Qt::NoFocus);
    BitBtn1->setIcon(KvObrazky::obrazek(QStringLiteral("tStorno")));
    BitBtn1->hide();
    connect(BitBtn1, &QPushButton::clicked, this, &TGener_F::BitBtn1Click);

    LB_Zac = popisek(Panel1, "LB_Zac", QStringLiteral("Čas celkem (odhadem):"), {79, 141, 250, 16});
    LB_Doba = popisek(Panel1, "LB_Doba", QStringLiteral("Zbývá (odhadem):"), {115, 158, 214, 16});
    LB_Konec = popisek(Panel1, "LB_Konec", QStringLiteral("Očekávaný konec:"), {112, 174, 217, 16});
    for (QLabel* label : {LB_Zac, LB_Doba, LB_Konec})
        nastavPismo(label, 13, QColor(0, 0, 128));
    Cin2 = popisek(Panel1, "Cin2", QString(), {11, 8, 310, 16});
    Cin3 = popisek(Panel1, "Cin3", QString(), {11, 24, 310, 16});
    Cin2->hide();
    Cin3->hide();
}

void TGener_F::NastavTitulek(const QString& title) {
    if (!title.isEmpty())
        Cin->setText(title);
}

void TGener_F::ZacniPrubeh(qint64 position, qint64 count) {
    m_odhad.Zacni(position, count);
    Gauge->setMaximum(static_cast<int>(std::min<qint64>(m_odhad.maximum(), INT_MAX)));
    Gauge->setValue(static_cast<int>(std::min<qint64>(m_odhad.pozice(), INT_MAX)));
    const bool tall = m_odhady || m_lzePrerusit;
    const int height = tall ? VyskaSOdhady : VyskaBezOdhadu;
    Panel1->resize(Sirka, height - 2);
    resize(Sirka + 2, height);
    for (QLabel* label : {LB_Zac, LB_Doba, LB_Konec})
        label->setVisible(m_odhady);
    BitBtn1->setVisible(m_lzePrerusit && !m_otazka.isEmpty());
    vystred();
    repaint();
}

bool TGener_F::KrokPrubehu() {
    if (!m_lzePrerusit) {
        m_lzePrerusit = true;
        BitBtn1->setVisible(!m_otazka.isEmpty());
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    m_odhad.Krok(now);
    if (m_obnova.elapsed() >= MsMeziObnovou)
        obnov(now);
    return m_pokracovat;
}

void TGener_F::obnov(qint64 tedMs) {
    m_obnova.restart();
    Gauge->setValue(static_cast<int>(std::min<qint64>(m_odhad.pozice(), INT_MAX)));
    if (m_odhady) {
        if (const auto popisky = m_odhad.Odhad(tedMs)) {
            LB_Zac->setText(popisky->celkem);
            LB_Doba->setText(popisky->zbyva);
            LB_Konec->setText(popisky->konec);
        }
    }
    if (!isActiveWindow())
        raise();
    QCoreApplication::processEvents();
}

void TGener_F::BitBtn1Click() {
    m_pokracovat = false;
}

void TGener_F::vystred() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
