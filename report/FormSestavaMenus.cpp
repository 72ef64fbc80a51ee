// SPDX-License-Identifier: GPL-3.0-or-later
// TFormSestava: the menus, the tool panel and the status bar.
#include "report/FormSestavaU.h"

#include "components/KvPictures.h"
#include "sheet/TF1Book.h"
#include "sheet/view/SheetView.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Handler = void (TFormSestava::*)();

/// One item of the menu bar; a null handler leaves the command disabled for now.
struct MenuItem {
    const char* menu; ///< the menu, on its first item only
    const char* name; ///< objectName; nullptr for a separator
    const char* caption;
    const char* shortcut;
    // Also null in separator rows, which makeMenus leaves before it reads this.
    Handler handler;
};

// The order here is the order on screen. A row with a menu text opens a new menu and the rows
// after it go there, so the first row must have one. The names are also keys: PanelButtons and
// TemplateButtons refer to them letter for letter.
const MenuItem MenuItems[] = {
    {"Soubor", "Otevi1", "Otevři ...", "", &TFormSestava::SpeedButton4Click},
    {nullptr, "Ulo1", "Ulož ...", "", &TFormSestava::SpeedButton5Click},
    {nullptr, "Ulojakotext1", "Ulož jako text ...", "", &TFormSestava::Ulojakotext1Click},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, "Nastavtiskrnu1", "Nastav tiskárnu ...", "", &TFormSestava::Nastavtiskrnu1Click},
    {nullptr, "Nastavstranku1", "Nastav stranku ...", "Ctrl+S", &TFormSestava::SBNastavStranuClick},
    {nullptr, "Tisknioznenouoblast1", "Tiskni označenou oblast ...", "Ctrl+B",
     &TFormSestava::Tisknioznenouoblast1Click},
    {nullptr, "Tiskni1", "Tiskni ...", "Ctrl+T", &TFormSestava::SBTiskClick},
    {nullptr, "Textovtisk1", "Textový tisk ...", "", &TFormSestava::Textovtisk1Click},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, "Konec1", "Konec", "Esc", &TFormSestava::Konec1Click},
    {"Nástroje", "Zpisprohlen1", "Zápis/prohlížení", "Ctrl+E", &TFormSestava::SBPovolEditClick},
    {nullptr, "Zpisprohlenbloku1", "Zápis/prohlížení bloku", "",
     &TFormSestava::Zpisprohlenbloku1Click},
    {nullptr, "Skryjsloupec1", "Skryj sloupec", "Ctrl+L", &TFormSestava::SBSkryjSloupecClick},
    {nullptr, "Obnovenzruenchslopc1", "Obnovení zrušených sloupců", "F2",
     &TFormSestava::Obnovenzruenchslopc1Click},
    {nullptr, "Souetoznaenchoblast1", "Součet označených oblastí", "Ctrl+M",
     &TFormSestava::SBSumaClick},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, "Pidejpedlohutisku1", "Přidej předlohu tisku", "", &TFormSestava::SBNovaPredlClick},
    {nullptr, "Smapedlohutisku1", "Smaž předlohu tisku", "", &TFormSestava::SBSmazPredlClick},
    {nullptr, "Nastavvchozpedlohu1", "Nastav výchozí předlohu", "",
     &TFormSestava::SBVychPredlClick},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, "Nastavzkladnfont1", "Nastav základní font ...", "", &TFormSestava::SBZmenFontClick},
    {nullptr, "Nastavfontzvolenoblasti1", "Nastav font zvolené oblasti ...", "",
     &TFormSestava::Nastavfontzvolenoblasti1Click},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, "Nastavenvkydku1", "Nastavení výšky řádku ...", "",
     &TFormSestava::SBNastavVyskuClick},
    {nullptr, "Excel1", "Excel ...", "F12", &TFormSestava::Excel1Click},
    {"Hledání", "Najdidek1", "Najdi řádek ...", "Ctrl+R", &TFormSestava::SBNajdiRadekClick},
    {nullptr, "Najdistrnku1", "Najdi stránku ...", "", &TFormSestava::SpeedButton12Click},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, "Oznavybranpoloky1", "Označ vybrané položky ...", "", &TFormSestava::SBOznacClick},
    {nullptr, "Zruznaky1", "Zruš značky", "Ctrl+N", &TFormSestava::SBZrusZnackyClick},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, "Najdi1", "Najdi ...", "Ctrl+H", &TFormSestava::SBHledejClick},
    {nullptr, "Najdidal1", "Najdi další", "Ctrl+D", &TFormSestava::SBHledejDalsiClick},
};

/// A button of the tool panel: its name, the command it gives, its hint and picture.
struct PanelButton {
    const char* name;
    // The objectName of an action from makeMenus: a name in MenuItems, or "Kalkul".
    const char* action;
    const char* hint;
    const char* picture;
};

// Added to Panel1 from left to right in this order, ahead of the scale box.
const PanelButton PanelButtons[] = {
    {"SBTisk", "Tiskni1", "", "tTisk"},
    {"SBNastavStranu", "Nastavstranku1", "Nastavení stránky tisku", "tNastaveni"},
    {"SBPovolEdit", "Zpisprohlen1", "Povolení editace sestavy", "tEditovat"},
    {"SBSkryjSloupec", "Skryjsloupec1", "Skrytí aktuálního sloupce", "tSmazat"},
    {"SBZmenFont", "Nastavzkladnfont1", "Změň základní font", "tVytvorit"},
    {"SBNastavVysku", "Nastavenvkydku1", "Nastavení výšky řádku", "tRada"},
    {"SBNajdiRadek", "Najdidek1", "Najdi řádek", "tSkokNa"},
    {"SBOznac", "Oznavybranpoloky1", "Označ dle výběru", "tPridat"},
    {"SBZrusZnacky", "Zruznaky1", "Zruš značky", "tStorno"},
    {"SBHledej", "Najdi1", "Hledání", "tHled"},
    {"SBHledejDalsi", "Najdidal1", "Najdi další", "tDalsi"},
    {"SBSuma", "Souetoznaenchoblast1", "Suma označené oblasti", "tSestavy"},
    {"SBKalkul", "Kalkul", "Kalkulačka", "tKalkulacka"},
};

// Kept apart from PanelButtons because these go into pnlpredlohy, in front of the template combo
// box.
const PanelButton TemplateButtons[] = {
    {"SBVychPredl", "Nastavvchozpedlohu1", "Nastavení výchozí předlohy ", "tOK"},
    {"SBSmazPredl", "Smapedlohutisku1", "Smaž předlohu", "tSmazat"},
    {"SBNovaPredl", "Pidejpedlohutisku1", "Ulož předlohu", "tUlozit"},
};

// Also the side of the square buttons; the spin boxes are 2 pixels lower.
constexpr int PanelHeight = 25;

/// A layout that packs its widgets edge to edge.
QBoxLayout* edgeToEdge(QBoxLayout* layout) {
    // Returns the layout it was given, so a new layout can be wrapped in the call where it is
    // created. Ownership stays with the widget passed to the layout's constructor.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

// Must run before makePanels, where addButton looks up the actions by the names set here and the
// form's layout takes MainMenu1.
void TFormSestava::makeMenus() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Stays null until the first row with a menu text; separators and items are added to whichever
    // menu was opened last.
    QMenu* menu = nullptr;
    for (const MenuItem& item : MenuItems) {
        if (item.menu)
            menu = MainMenu1->addMenu(QString::fromUtf8(item.menu));
        // A separator row has null caption and shortcut as well, so it must not go on to the code
        // for items.
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // An empty string gives an empty key sequence, which means no shortcut.
        action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        // The keys work whichever widget of the form's window has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
        // The tool buttons copy this state, so a command without a handler is grey in both places.
        action->setEnabled(item.handler != nullptr);
        if (item.handler)
            connect(action, &QAction::triggered, this, item.handler);
    }
    // The calculator has a button and no menu item.
    auto* calculator = new QAction(QStringLiteral("Kalkulačka"), this);
    // This name is what the SBKalkul row of PanelButtons refers to. The action belongs to the form
    // and sits in no menu.
    calculator->setObjectName(QStringLiteral("Kalkul"));
    connect(calculator, &QAction::triggered, this, &TFormSestava::SBKalkulClick);
}

// The button only triggers the named action and never calls a handler itself, so menu, shortcut
// and button share one path and one enabled state. The parent must already have a layout, since
// the button is added to it.
QToolButton* TFormSestava::addButton(QWidget* parent, const char* name, const char* actionName,
                                     const char* hint, const char* picture) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, for example in the sheet.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(PanelHeight, PanelHeight);
    button->setToolTip(QString::fromUtf8(hint));
    button->setIcon(KvPictures::picture(QString::fromLatin1(picture)));
    // The name must belong to an action that exists by now, as the result is used at once.
    QAction* command = action(QString::fromLatin1(actionName));
    // The signal below reports later changes only, so the starting state is copied here.
    button->setEnabled(command->isEnabled());
    // With the button as the context object, the connection ends when the button is destroyed and
    // the lambda cannot run on a dead pointer.
    connect(command, &QAction::changed, button,
            [button, command] { button->setEnabled(command->isEnabled()); });
    connect(button, &QToolButton::clicked, command, &QAction::trigger);
    parent->layout()->addWidget(button);
    return button;
}

// Adds the box at the end of Panel1's row, so Panel1 and its layout must exist and the order of
// calls is the order on screen.
QSpinBox* TFormSestava::spinBox(const char* name, int min, int max, int step, int value,
                                const QString& hint) {
    auto* box = new QSpinBox(Panel1);
    box->setObjectName(QString::fromLatin1(name));
    // The range has to come before the value: a new QSpinBox goes from 0 to 99 and would cut the
    // scale's starting 100 down to 99.
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setValue(value);
    box->setToolTip(hint);
    box->setFixedHeight(PanelHeight - 2);
    box->findChild<QLineEdit*>()->setReadOnly(true); // the arrows only
    Panel1->layout()->addWidget(box);
    return box;
}

// Builds the window from the top down: the tool row, then the sheet with its status bar, then the
// layout that holds both under the menu bar. Needs the actions and MainMenu1 from makeMenus, and
// c1 already created.
void TFormSestava::makePanels() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(PanelHeight);
    // Giving Panel1 to the constructor installs the layout on it, which is how addButton and
    // spinBox find it through layout().
    QBoxLayout* row = edgeToEdge(new QHBoxLayout(Panel1));
    for (const PanelButton& b : PanelButtons)
        addButton(Panel1, b.name, b.action, b.hint, b.picture);
    SESestava = spinBox("SESestava", 10, 400, 10, 100,
                        QStringLiteral("Měřítko sestavy pro prohlížení,\nne pro tisk."));

    // The template controls have a widget and layout of their own, and the tool row holds them as
    // a single item.
    pnlpredlohy = new QWidget(Panel1);
    pnlpredlohy->setObjectName(QStringLiteral("pnlpredlohy"));
    QBoxLayout* templates = edgeToEdge(new QHBoxLayout(pnlpredlohy));
    for (const PanelButton& b : TemplateButtons)
        addButton(pnlpredlohy, b.name, b.action, b.hint, b.picture);
    CBPredloha = new QComboBox(pnlpredlohy);
    CBPredloha->setObjectName(QStringLiteral("CBPredloha"));
    CBPredloha->setToolTip(QStringLiteral("Název předlohy sestavy"));
    CBPredloha->setMaxVisibleItems(20);
    CBPredloha->setMinimumWidth(140);
    templates->addWidget(CBPredloha);
    // Placed here, between the calls that make SESestava and SEFixSloup, because the row keeps the
    // order of adding.
    row->addWidget(pnlpredlohy);

    SEFixSloup = spinBox("SEFixSloup", 0, 10, 1, 0,
                         QStringLiteral("Fixuje levé sloupce sestavy\npři prohlížení."));
    SEFixRadek = spinBox("SEFixRadek", 0, 20, 1, 0,
                         QStringLiteral("Fixuje horní řádky sestavy\npři prohlížení."));
    // Takes up the spare width, so the controls stay packed to the left.
    row->addStretch();
    // Connected only after the boxes have their starting values, so building the panel does not
    // call the change handlers.
    connect(SESestava, &QSpinBox::valueChanged, this, &TFormSestava::SESestavaChange);
    connect(SEFixSloup, &QSpinBox::valueChanged, this, &TFormSestava::SEFixSloupChange);
    connect(SEFixRadek, &QSpinBox::valueChanged, this, &TFormSestava::SEFixRadekChange);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    QBoxLayout* column = edgeToEdge(new QVBoxLayout(Panel2));
    // The view gets the object c1 points to, so c1 must be set before this method runs. The view
    // carries the object name "c1", while its member is c1View.
    c1View = new SheetView(*c1, Panel2);
    c1View->setObjectName(QStringLiteral("c1"));
    // The stretch of 1 gives the sheet the spare height; the status bar below has none.
    column->addWidget(c1View, 1);
    StatusBar1 = new QStatusBar(Panel2);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Minimum widths of the three status panels, matched by index with m_panels; the loop's count
    // has to agree with both.
    const int widths[] = {70, 140, 100};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(StatusBar1);
        m_panels[i]->setMinimumWidth(widths[i]);
        // Only the last panel stretches, so it fills the rest of the bar.
        StatusBar1->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    column->addWidget(StatusBar1);
    connect(c1View, &SheetView::selectionChanged, this, &TFormSestava::c1SelChange);

    QBoxLayout* layout = edgeToEdge(new QVBoxLayout(this));
    // setMenuBar keeps the bar above the layout's items. Of those, Panel1 has a fixed height and
    // Panel2 takes the rest.
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2, 1);
}
