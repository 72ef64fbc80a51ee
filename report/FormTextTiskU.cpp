// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormTextTiskU.h"

#include "report/export/TextPrint.h"

#include "components/ApplicationErrors.h"
#include "components/DialogKeys.h"
#include "components/KvPictures.h"
#include "components/TKvComboBox.h"
#include "components/TKvRadioGroup.h"
#include "components/TKvSpeed.h"
#include "components/TKvTlacitko.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

TKvRadioGroup* radioGroup(QWidget* parent, const char* name, const QString& caption,
                          const QStringList& items) {
    auto* group = new TKvRadioGroup(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setItems(items);
    return group;
}

template <typename Button>
Button* button(QWidget* parent, const char* name, const QString& caption, const char* picture) {
    auto* b = new Button(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setATitulek(TNadpisy::tVlastni);
    b->setText(caption);
    b->setIcon(KvPictures::picture(QString::fromLatin1(picture)));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

} // namespace

TFormTextTisk::TFormTextTisk(TextPrintSettings& settings, TF1Book& book, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_settings(settings),
      m_book(book) {
    setObjectName(QStringLiteral("FormTextTisk"));
    setWindowTitle(QStringLiteral("Nastav parametry pro textový tisk"));
    CB_PortTiskarny = new TKvComboBox(this);
    CB_PortTiskarny->setObjectName(QStringLiteral("CB_PortTiskarny"));
    CB_PortTiskarny->addItems({QStringLiteral("lpt1"), QStringLiteral("lpt2"),
                               QStringLiteral("com1"), QStringLiteral("com2")});
    RG_CestinaTiskarny =
        radioGroup(this, "RG_CestinaTiskarny", QStringLiteral(" čestina tiskárny "),
                   {QStringLiteral("bez diakritiky"), QStringLiteral("latin 2"),
                    QStringLiteral("kamenických")});
    RG_CPI =
        radioGroup(this, "RG_CPI", QStringLiteral(" Šířka písma "),
                   {QStringLiteral("Neměnit"), QStringLiteral("10 CPI"), QStringLiteral("12 CPI")});
    Ch_KondenzTisk = checkBox(this, "Ch_KondenzTisk", QStringLiteral("Kondenzovaný tisk"));
    Ch_StranaPredTisk =
        checkBox(this, "Ch_StranaPredTisk", QStringLiteral("Odstránkovat před tiskem sestavy"));
    Ch_StranaPoTisk =
        checkBox(this, "Ch_StranaPoTisk", QStringLiteral("Odstránkovat po tisku sestavy"));
    TlOk = button<TKvSpeed>(this, "TlOk", QStringLiteral("&OK"), "tOK");
    TlStorn = button<TKvTlacitko>(this, "TlStorn", QStringLiteral("&Storno"), "tStorno");
    connect(TlOk, &QToolButton::clicked, this, &TFormTextTisk::TlOkClick);
    connect(TlStorn, &QToolButton::clicked, this, &TFormTextTisk::TlStornClick);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Port tiskárny"), this), 0, 0);
    grid->addWidget(CB_PortTiskarny, 0, 1);
    grid->addWidget(RG_CestinaTiskarny, 1, 0);
    grid->addWidget(RG_CPI, 1, 1);
    grid->addWidget(Ch_KondenzTisk, 2, 0, 1, 2);
    grid->addWidget(Ch_StranaPredTisk, 3, 0, 1, 2);
    grid->addWidget(Ch_StranaPoTisk, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(TlOk);
    buttons->addWidget(TlStorn);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    auto* keys = new DialogKeys(*this);
    keys->setF2Button(TlOk);
    FormShow();
}

void TFormTextTisk::FormShow() {
    CB_PortTiskarny->setCurrentText(m_settings.PortTiskarny);
    RG_CestinaTiskarny->setItemIndex(m_settings.CestinaTiskarny);
    RG_CPI->setItemIndex(m_settings.CPI);
    Ch_KondenzTisk->setChecked(m_settings.KondenzTisk);
    Ch_StranaPredTisk->setChecked(m_settings.StranaPredTisk);
    Ch_StranaPoTisk->setChecked(m_settings.StranaPoTisk);
}

void TFormTextTisk::TlOkClick() {
    try {
        TiskniText();
    } catch (const std::exception& e) {
        showApplicationError(e);
        return;
    }
    accept();
}

void TFormTextTisk::TlStornClick() {
    reject();
}

void TFormTextTisk::TiskniText() {
    m_settings.PortTiskarny = CB_PortTiskarny->currentText();
    m_settings.CestinaTiskarny = RG_CestinaTiskarny->ItemIndex();
    m_settings.StranaPredTisk = Ch_StranaPredTisk->isChecked();
    m_settings.StranaPoTisk = Ch_StranaPoTisk->isChecked();
    m_settings.KondenzTisk = Ch_KondenzTisk->isChecked();
    m_settings.CPI = RG_CPI->ItemIndex();
    TextPrint::print(m_book, m_settings, m_settings.PortTiskarny);
}
