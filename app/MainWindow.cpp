// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include "app/SqlHistory.h"
#include "app/StatementProgress.h"
#include "app/StatementProgressWindow.h"
#include "components/TLabel3D.h"
#include "components/grid/TKvDbGrid.h"
#include "components/query/TKvQuery.h"
#include "db/sql/TableDataset.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Builds the main window and ties its controls to their handlers. The constructor sets up the
// query and the statement progress, then creates the controls, lays them out, colours them,
// connects them and fills the lists from the browser. The later steps work on the control pointers
// that createControls sets. The grid borrows its dataset from the table or the query, so the
// destructor and the activeChanged connection take the dataset away before its owner drops it.
const QString FileFilter = QStringLiteral("All|*.dbf;*.db|DB|*.db|DBF|*.dbf");

// Hands back the same pointer with its own type, so a control can be created, named and stored in
// one expression.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Changes a copy of the widget's palette and sets it back, because palette() gives no way to write
// in place. The other colour roles stay as they were.
void colour(QWidget* widget, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}
} // namespace

// Members are initialised in the order of the header, so m_progressWindow exists before the
// StatementProgress that refers to it. The stop callback captures the window and reads
// m_statementProgress only when it is called, which is why it can be made before that member is
// set.
TMain_DBF::TMain_DBF(QWidget* parent)
    : QWidget(parent), m_browser(QDir::currentPath()),
      m_progressWindow(new StatementProgressWindow([this] { m_statementProgress->stop(); }, this)),
      m_statementProgress(std::make_unique<StatementProgress>(*m_progressWindow)),
      q_dotaz(std::make_unique<TKvQuery>()) {
    setObjectName(QStringLiteral("Main_DBF"));
    setWindowTitle(QStringLiteral("Tekův DB a DBF Prohlížeč :-)"));
    resize(782, 534);
    q_dotaz->setObjectName(QStringLiteral("q_dotaz"));
    q_dotaz->setName(QStringLiteral("q_dotaz"));
    q_dotaz->KopPrepare = false;
    q_dotaz->KopirujKontStr = false;
    // The query gets a plain pointer. m_statementProgress is declared before q_dotaz, so it is
    // destroyed after the query; keep that order in the header.
    q_dotaz->setWatcher(m_statementProgress.get());
    // Has to come first: the control pointers have no value until it has run, and the next steps
    // use them.
    createControls();
    createLayout();
    applyColours();
    connectControls();
    refreshBrowser();
}

// Table1 and q_dotaz are members and go before ~QWidget deletes the child widgets, so the grid
// would outlive the dataset it points to.
TMain_DBF::~TMain_DBF() {
    // The grid lets go of the datasets before they are destroyed.
    KvDbGrid1->setDataset(nullptr);
}

void TMain_DBF::createControls() {
    GroupBox1 = named(new QGroupBox(this), "GroupBox1");
    Label3D1 = named(new TLabel3D(QStringLiteral("Datoskop  ver. 1.21"), GroupBox1), "Label3D1");
    DriveComboBox1 = named(new QComboBox(GroupBox1), "DriveComboBox1");
    FilterComboBox1 = named(new QComboBox(GroupBox1), "FilterComboBox1");
    // The mask is kept as item data for FilterComboBox1Change: the entry with caption "All" and
    // mask "*.dbf;*.db" reads "All (*.dbf;*.db)" in the box.
    for (const TableBrowser::Filter& filter : TableBrowser::parseFilter(FileFilter))
        FilterComboBox1->addItem(
            filter.caption + QStringLiteral(" (") + filter.mask + QLatin1Char(')'), filter.mask);
    Label4 = named(new QLabel(QStringLiteral("Počet řádků:"), GroupBox1), "Label4");
    Label5 = named(new QLabel(QStringLiteral("0"), GroupBox1), "Label5");
    DirectoryListBox1 = named(new QListWidget(GroupBox1), "DirectoryListBox1");
    FileListBox1 = named(new QListWidget(GroupBox1), "FileListBox1");
    edit1 = named(new QComboBox(GroupBox1), "edit1");
    edit1->setEditable(true);
    // Otherwise Enter would add the typed text to the list by itself. A typed statement joins the
    // history through addToHistory, after it has run.
    edit1->setInsertPolicy(QComboBox::NoInsert);
    edit1->setMaxVisibleItems(40);
    edit1->setEditText(QStringLiteral("select * "));
    Label1 = named(new QLabel(QStringLiteral("<---  Dvakrát klikni na vybraný soubor"), GroupBox1),
                   "Label1");
    Label3 = named(new QLabel(QStringLiteral("Velikost souboru v bytech : "), GroupBox1), "Label3");
    Label2 = named(new QLabel(QStringLiteral("velikost"), GroupBox1), "Label2");
    SpeedButton1 = named(new QToolButton(GroupBox1), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Najdi soubor přímo"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BitBtn1 = named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                    QStringLiteral("&Zavřít"), GroupBox1),
                    "BitBtn1");
    Button1 = named(new QPushButton(QStringLiteral("Open"), GroupBox1), "Button1");
    Button2 = named(new QPushButton(QStringLiteral("Exec"), GroupBox1), "Button2");
    // Hidden until a double-click on Label3D1 shows it.
    Button2->setVisible(false);
    Button3 = named(new QPushButton(QStringLiteral("Tisk vysledku"), GroupBox1), "Button3");
    // Enabled by openConsoleQuery once a statement has opened.
    Button3->setEnabled(false);
    KvDbGrid1 = named(new TKvDbGrid(this), "KvDbGrid1");
    KvDbGrid1->setPosEnteru(true);
    KvDbGrid1->setPrSloupek(0);
    KvDbGrid1->setF5Maze(true);
    KvDbGrid1->setPridZaz(false);
    KvDbGrid1->setVertikPoh(false);
    KvDbGrid1->setAltE(true);
    KvDbGrid1->setVlastniTisk(true);
    KvDbGrid1->setProperty("NazevSestavy", QStringLiteral("Standart"));
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    PopupMenu1->addSeparator();
    Smahistorii1 = PopupMenu1->addAction(QStringLiteral("Smaž historii"));
    Smahistorii1->setObjectName(QStringLiteral("Smahistorii1"));
    PopupMenu1->addSeparator();
}

// The group box keeps its designed height on top and the grid takes the rest. Inside it the
// browser keeps its designed sizes, while the console, "Open" and "Exec" reach to 10 pixels
// before the right edge however wide the window is; "Tisk vysledku" keeps its width.
void TMain_DBF::createLayout() {
    GroupBox1->setFixedHeight(136);
    auto* left = new QVBoxLayout;
    left->addWidget(Label3D1);
    left->addWidget(DriveComboBox1);
    left->addWidget(FilterComboBox1);
    auto* count = new QHBoxLayout;
    count->addWidget(Label4);
    count->addWidget(Label5, 1);
    left->addLayout(count);
    DriveComboBox1->setFixedWidth(124);
    FilterComboBox1->setFixedWidth(124);
    DirectoryListBox1->setFixedWidth(135);
    FileListBox1->setFixedWidth(137);

    auto* right = new QGridLayout;
    // Spans both columns, so the console ends at the same right edge as "Open" and "Exec" in
    // column 1.
    right->addWidget(edit1, 0, 0, 1, 2);
    right->addWidget(Label1, 1, 0);
    right->addWidget(Button1, 1, 1);
    auto* size = new QHBoxLayout;
    size->addWidget(Label3);
    size->addWidget(Label2, 1);
    right->addLayout(size, 2, 0);
    right->addWidget(Button2, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(BitBtn1);
    right->addLayout(buttons, 3, 0);
    // The alignment keeps the button at the left of its cell; column 1 grows with the window while
    // the button stays 90 wide.
    right->addWidget(Button3, 3, 1, Qt::AlignLeft);
    Button3->setFixedWidth(90);
    right->setColumnMinimumWidth(0, 240);
    // Column 1 takes the extra width and column 0 keeps to what it needs, at least 240.
    right->setColumnStretch(1, 1);
    right->setVerticalSpacing(2);

    auto* group = new QHBoxLayout(GroupBox1);
    // 10 pixels from the box's right edge, the box's own frame included.
    GroupBox1->ensurePolished();
    // The style may change the frame's margins when it polishes the box, so they are read after
    // that. A right frame margin of 1 leaves 9 for the layout; one of 12 would give -2, which max
    // turns into 0.
    group->setContentsMargins(4, 4, std::max(0, 10 - GroupBox1->contentsMargins().right()), 4);
    group->addLayout(left);
    group->addWidget(DirectoryListBox1);
    group->addWidget(FileListBox1);
    // The stretch of 1 gives this part the spare width, while the browser's lists have fixed
    // widths.
    group->addLayout(right, 1);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(GroupBox1);
    window->addWidget(KvDbGrid1, 1);
}

void TMain_DBF::applyColours() {
    // A child widget does not fill its background by default, so the grey set below would not be
    // painted.
    GroupBox1->setAutoFillBackground(true);
    QPalette grey = GroupBox1->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    // Child widgets inherit a palette set on their parent, which is why the inputs are given the
    // window's palette again just below.
    GroupBox1->setPalette(grey);
    // The list boxes and edits keep the light colours of the widget style.
    for (QWidget* input : std::initializer_list<QWidget*>{DriveComboBox1, FilterComboBox1,
                                                          DirectoryListBox1, FileListBox1, edit1})
        input->setPalette(palette());
    QFont version = Label3D1->font();
    version.setBold(true);
    version.setPixelSize(13);
    Label3D1->setFont(version);
    colour(Label3D1, Qt::magenta);
    colour(Label4, Qt::cyan);
    colour(Label5, Qt::black);
    colour(Label1, Qt::yellow);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    colour(Label3, Qt::cyan);
    colour(Label2, Qt::black);
    QPalette white = KvDbGrid1->palette();
    white.setColor(QPalette::Base, Qt::white);
    KvDbGrid1->setPalette(white);
}

void TMain_DBF::connectControls() {
    connect(Label3D1, &TLabel3D::doubleClicked, this, &TMain_DBF::Label3D1DblClick);
    // activated comes from a choice of the user. currentIndexChanged would also fire while
    // refreshBrowser clears and refills the box, and would start a change of directory in the
    // middle of it.
    connect(DriveComboBox1, &QComboBox::activated, this, &TMain_DBF::DriveComboBox1Change);
    connect(FilterComboBox1, &QComboBox::activated, this, &TMain_DBF::FilterComboBox1Change);
    // A single click just closes the query; changing the directory takes an activation, connected
    // next.
    connect(DirectoryListBox1, &QListWidget::itemClicked, this, &TMain_DBF::DirectoryListBox1Click);
    connect(DirectoryListBox1, &QListWidget::itemActivated, this,
            &TMain_DBF::DirectoryListBox1Open);
    // Activation covers Enter as well as the double-click of the handler's name.
    connect(FileListBox1, &QListWidget::itemActivated, this, &TMain_DBF::FileListBox1DblClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TMain_DBF::SpeedButton1Click);
    // Closing passes through closeEvent, which stores the history.
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(Button1, &QPushButton::clicked, this, &TMain_DBF::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMain_DBF::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TMain_DBF::Button3Click);
    connect(Smahistorii1, &QAction::triggered, this, &TMain_DBF::Smahistorii1Click);
    // Enter in the console runs the statement, as "Open" does.
    connect(edit1->lineEdit(), &QLineEdit::returnPressed, this, &TMain_DBF::Button1Click);
    // Replaces the line edit's built-in menu with a signal. The position arrives in the line
    // edit's own coordinates, so it is mapped to the screen before the menu pops up there.
    edit1->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit1->lineEdit(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(edit1->lineEdit()->mapToGlobal(at)); });
    // A press on the text goes to the line edit and one on the arrow to the box, so the filter is
    // installed on both.
    edit1->installEventFilter(this);
    // The grid lets go of a query result before the query drops it.
    connect(q_dotaz.get(), &TKvQuery::activeChanged, this, [this](bool active) {
        // Two null pointers would compare equal, so the grid's dataset is tested first. A table
        // shown from the file list is not the query's dataset and stays in the grid.
        if (!active && KvDbGrid1->dataset() && KvDbGrid1->dataset() == q_dotaz->dataset())
            KvDbGrid1->setDataset(nullptr);
    });
    edit1->lineEdit()->installEventFilter(this);
}

// Watches presses without consuming them: the base class returns false, so the control still
// handles the click itself.
bool TMain_DBF::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == edit1 || watched == edit1->lineEdit()) &&
        event->type() == QEvent::MouseButtonPress)
        edit1Click();
    return QWidget::eventFilter(watched, event);
}
