// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FormTextTiskU.h"

#include "report/export/TextPrint.h"

#include "components/ApplicationErrors.h"
#include "components/DialogKeys.h"
#include "components/KvPictures.h"
#include "components/TKvSpeed.h"
#include "components/TKvTlacitko.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

// A template because the two buttons differ in class but are set up alike. The parent owns the
// result.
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

// Keeps references to the settings and the book, so both must outlive the dialog. The controls are
// created first, then laid out, and filled last by FormShow.
TFormTextTisk::TFormTextTisk(TextPrintSettings& settings, TF1Book& book, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_settings(settings),
      m_book(book) {
    setObjectName(QStringLiteral("FormTextTisk"));
    setWindowTitle(QStringLiteral("Nastav parametry pro textový tisk"));
    createTextPrintControls(this, QStringLiteral("Kondenzovaný tisk"));
    TlOk = button<TKvSpeed>(this, "TlOk", QStringLiteral("&OK"), "tOK");
    TlStorn = button<TKvTlacitko>(this, "TlStorn", QStringLiteral("&Storno"), "tStorno");
    connect(TlOk, &QToolButton::clicked, this, &TFormTextTisk::TlOkClick);
    connect(TlStorn, &QToolButton::clicked, this, &TFormTextTisk::TlStornClick);

    auto* grid = new QGridLayout(this);
    layOutTextPrintControls(*grid, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(TlOk);
    buttons->addWidget(TlStorn);
    // The buttons take row 5 across both columns, so layOutTextPrintControls has to stay within
    // rows 0 to 4.
    grid->addLayout(buttons, 5, 0, 1, 2);
    // Ties the window to the size its contents ask for, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    auto* keys = new DialogKeys(*this);
    keys->setF2Button(TlOk);
    FormShow();
}

void TFormTextTisk::FormShow() {
    showTextPrint(m_settings);
}

// accept() is reached only when printing has returned without an error. After an exception the
// dialog stays open, so the user can choose another port, for example, and press OK again.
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
    // Must come before printing, which takes its options from m_settings; the port passed below is
    // then the one just chosen. Since the storing comes first, a failed print does not undo it.
    readTextPrint(m_settings);
    TextPrint::print(m_book, m_settings, m_settings.PortTiskarny);
}
