// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/formnastv.h"

#include "components/ApplicationErrors.h"
#include "components/ConversionError.h"
#include "components/DialogKeys.h"
#include "components/TKvEdit.h"
#include "components/TKvRadioGroup.h"
#include "components/TKvReal.h"
#include "support/Dialogs.h"
#include "support/Error.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds the two-page set-up dialog and carries a PageSetup between its caller and the controls.
// fill keeps a copy of the values it shows, and values lays the controls' contents over that copy,
// so settings without a control come back as they were; fill therefore belongs before values. OK
// tests the result of values and closes the dialog only if no problem is found, after which the
// caller reads values itself. The controls of the text-print page come from the TextPrintControls
// base, which also shows and reads them.
TKvEdit* textField(QWidget* parent, const char* name) {
    auto* edit = new TKvEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(120);
    return edit;
}

} // namespace

TFormNastavSes::TFormNastavSes(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormNastavSes"));
    setWindowTitle(QStringLiteral("Nastavení stránky "));
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    // The page builders do more than layout: they set the control pointers that fill and values
    // dereference, so both have to run in the constructor.
    PC->addTab(parametersPage(), QStringLiteral("Parametry"));
    PC->addTab(textPrintPage(), QStringLiteral("Parametry textového tisku"));
    PC->setCurrentIndex(0); // FormCreate: the first page shows

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Storno"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormNastavSes::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PC);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* keys = new DialogKeys(*this);
    keys->setArrows(true);
    keys->setF3Cancels(false);
}

// The field starts as a child of the dialog; parametersPage moves it into the margins group.
TKvReal* TFormNastavSes::marginField(const char* name) {
    auto* field = new TKvReal(this);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

QWidget* TFormNastavSes::parametersPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("parametersPage"));
    Ed_HlavStrany = textField(page, "Ed_HlavStrany");
    Ed_PataStrany = textField(page, "Ed_PataStrany");

    auto* margins = new QGroupBox(QStringLiteral("Okraje stránky"), page);
    auto* marginGrid = new QGridLayout(margins);
    Ed_OkrHorni = marginField("Ed_OkrHorni");
    Ed_OkrLevy = marginField("Ed_OkrLevy");
    Ed_OkrDolni = marginField("Ed_OkrDolni");
    Ed_OkrPravy = marginField("Ed_OkrPravy");
    const std::pair<const char*, TKvReal*> fields[] = {{"Horní", Ed_OkrHorni},
                                                       {"Levý", Ed_OkrLevy},
                                                       {"Dolní", Ed_OkrDolni},
                                                       {"Pravý", Ed_OkrPravy}};
    int row = 0;
    for (const auto& [caption, field] : fields) {
        field->setParent(margins);
        // The captions are UTF-8 bytes with Czech letters; fromLatin1, enough for the ASCII object
        // names, would garble them.
        marginGrid->addWidget(new QLabel(QString::fromUtf8(caption), margins), row, 0);
        marginGrid->addWidget(field, row, 1);
        marginGrid->addWidget(new QLabel(QStringLiteral("mm"), margins), row, 2);
        ++row;
    }

    // The order of the items carries meaning: fill and values take index 1 as left to right and
    // the other as top to bottom.
    RG_PoradiTiskuStr =
        namedRadioGroup(page, "RG_PoradiTiskuStr", QStringLiteral("Pořadí tisku stránek"),
                        {QStringLiteral("Shora dolů"), QStringLiteral("Zleva doprava")});

    auto* centring = new QGroupBox(QStringLiteral("Centrování textu na stránce"), page);
    auto* centringLayout = new QVBoxLayout(centring);
    Ch_CentrVodo = namedCheckBox(centring, "Ch_CentrVodo", QStringLiteral("Vodorovné centrování"));
    Ch_CentrSvisl = namedCheckBox(centring, "Ch_CentrSvisl", QStringLiteral("Svislé centrování"));
    centringLayout->addWidget(Ch_CentrVodo);
    centringLayout->addWidget(Ch_CentrSvisl);

    auto* flags = new QGroupBox(QStringLiteral("Nastavení tisku"), page);
    auto* flagsLayout = new QVBoxLayout(flags);
    Ch_TiskMrizky = namedCheckBox(flags, "Ch_TiskMrizky", QStringLiteral("Tisknout mřížku"));
    Ch_TiskCernobily = namedCheckBox(flags, "Ch_TiskCernobily", QStringLiteral("Černobílý  tisk"));
    Ch_TiskHlavRad =
        namedCheckBox(flags, "Ch_TiskHlavRad", QStringLiteral("Tisknout hlavičky řad"));
    Ch_TiskHlavSloup =
        namedCheckBox(flags, "Ch_TiskHlavSloup", QStringLiteral("Tisknout hlavičky sloupců"));
    for (QCheckBox* box : {Ch_TiskMrizky, Ch_TiskCernobily, Ch_TiskHlavRad, Ch_TiskHlavSloup})
        flagsLayout->addWidget(box);

    auto* scale = new QGroupBox(QStringLiteral("Měřítko tisku"), page);
    auto* scaleLayout = new QHBoxLayout(scale);
    Ed_MerTisku = new TKvReal(scale);
    Ed_MerTisku->setObjectName(QStringLiteral("Ed_MerTisku"));
    scaleLayout->addWidget(Ed_MerTisku);
    scaleLayout->addWidget(new QLabel(QStringLiteral("%"), scale));

    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Hlavička stránky"), page), 0, 0);
    grid->addWidget(Ed_HlavStrany, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Pata stránky"), page), 1, 0);
    grid->addWidget(Ed_PataStrany, 1, 1, 1, 2);
    // The margins take column 0 across rows 2 and 3, next to the four smaller groups in columns 1
    // and 2 of the same rows.
    grid->addWidget(margins, 2, 0, 2, 1);
    grid->addWidget(RG_PoradiTiskuStr, 2, 1);
    grid->addWidget(centring, 3, 1);
    grid->addWidget(flags, 2, 2);
    grid->addWidget(scale, 3, 2);
    return page;
}

QWidget* TFormNastavSes::textPrintPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("textPrintPage"));
    // The controls must exist before layOutTextPrintControls can place them in the grid.
    createTextPrintControls(page, QStringLiteral("Tisknout kondenzovaný tisk"));
    auto* grid = new QGridLayout(page);
    layOutTextPrintControls(*grid, page);
    return page;
}

void TFormNastavSes::fill(const PageSetup& v) {
    // Kept whole as the base for values, which replaces only what the controls show.
    m_read = v;
    Ed_HlavStrany->setText(v.header);
    Ed_PataStrany->setText(v.footer);
    // Margins travel as text in both directions. A margin that is no whole number thus raises
    // nothing in values; it is found later by problem().
    Ed_OkrHorni->setText(v.margins[PageSetup::Top]);
    Ed_OkrLevy->setText(v.margins[PageSetup::Left]);
    Ed_OkrDolni->setText(v.margins[PageSetup::Bottom]);
    Ed_OkrPravy->setText(v.margins[PageSetup::Right]);
    RG_PoradiTiskuStr->setItemIndex(v.options.leftToRight ? 1 : 0);
    Ch_CentrVodo->setChecked(v.options.hCenter);
    Ch_CentrSvisl->setChecked(v.options.vCenter);
    Ch_TiskMrizky->setChecked(v.options.gridLines);
    Ch_TiskCernobily->setChecked(v.options.noColor);
    Ch_TiskHlavRad->setChecked(v.options.rowHeading);
    Ch_TiskHlavSloup->setChecked(v.options.colHeading);
    showTextPrint(v.text);
    Ed_MerTisku->setText(QString::asprintf("%d", v.scale));
}

PageSetup TFormNastavSes::values() const {
    // Starting from an empty PageSetup instead would lose the fit and page counts, which have no
    // control here.
    PageSetup v = m_read;
    v.header = Ed_HlavStrany->text();
    v.footer = Ed_PataStrany->text();
    v.margins[PageSetup::Top] = Ed_OkrHorni->text();
    v.margins[PageSetup::Left] = Ed_OkrLevy->text();
    v.margins[PageSetup::Bottom] = Ed_OkrDolni->text();
    v.margins[PageSetup::Right] = Ed_OkrPravy->text();
    v.options.leftToRight = RG_PoradiTiskuStr->ItemIndex() == 1;
    v.options.hCenter = Ch_CentrVodo->isChecked();
    v.options.vCenter = Ch_CentrSvisl->isChecked();
    v.options.gridLines = Ch_TiskMrizky->isChecked();
    v.options.noColor = Ch_TiskCernobily->isChecked();
    v.options.rowHeading = Ch_TiskHlavRad->isChecked();
    v.options.colHeading = Ch_TiskHlavSloup->isChecked();
    readTextPrint(v.text);
    // The one number converted here: a text that cannot be read raises ConversionError, so no
    // partly filled result is returned.
    v.scale = Ed_MerTisku->CeleCislo();
    return v;
}

// Bad input shows up in two ways: an unreadable scale as an exception from values, a readable but
// unacceptable value as a Problem. Either way the message comes first, then the focus goes to the
// field concerned, and the dialog stays open.
void TFormNastavSes::BitBtn1Click() {
    std::optional<PageSetup::Problem> problem;
    try {
        // The conversion runs before the check, so with scale "abc" and a bad margin the scale is
        // reported first and the margin only at the next OK. A scale of 500 converts and is then
        // refused as outside 10..400.
        problem = values().problem();
    } catch (const ConversionError& e) {
        showApplicationError(e);
        Ed_MerTisku->setFocus();
        return;
    }
    if (!problem) {
        accept();
        return;
    }
    if (problem->field == PageSetup::Problem::Scale)
        Dialogs::instance().error(problem->message);
    else
        showApplicationError(Error(problem->message));
    // problem->field is used as the index, so this order (top, left, bottom, right, scale) has to
    // agree with the numbering in PageSetup::Problem; a new kind of problem needs its entry at the
    // matching place.
    TKvReal* const fields[] = {Ed_OkrHorni, Ed_OkrLevy, Ed_OkrDolni, Ed_OkrPravy, Ed_MerTisku};
    fields[problem->field]->setFocus();
}
