// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/calculator/DesktopCalculator.h"
#include "report/core/Report.h"
#include "report/export/FileCommands.h"
#include "report/search/SearchCondition.h"
#include "report/writer/ReportViewer.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QSpinBox;
class QStatusBar;
class QToolButton;
class FrozenPanes;
class ReportTemplates;
class SheetView;
class TF1Book;

/// The report viewer: the report's sheet with the tool panel, the menus and the status bar
/// (mode, running total of the selection, default template). The writer creates it, builds
/// the report into report() while it is hidden, shows it modally and destroys it. Closing
/// asks whether to close, to close and keep the report in the history, or to go on.
class TFormSestava : public QDialog, public ReportViewer {
    Q_OBJECT
public:
    /// Creates the window and its empty sheet; makes the template directory.
    explicit TFormSestava(QWidget* parent = nullptr);
    ~TFormSestava() override;

    /// The viewer being built or shown, nullptr when there is none.
    static TFormSestava* AktualniSestava();

    Report& report() override { return m_report; }
    ReportState& state() { return m_report.state(); }
    /// The search condition of the search and marking commands.
    SearchCondition& search() { return m_search; }
    /// Runs the showing steps, then shows the window modally until it is closed.
    void showModally() override;

    /// The text of status panel 0 (mode), 1 (running total) or 2 (default template).
    QString panel(int index) const;
    /// A command of the menus and the tool panel by its name ("Konec1", "Tiskni1", ...).
    QAction* action(const QString& name) const;

public Q_SLOTS:
    /// The showing steps: base font, every sheet protected without grid lines, the search
    /// state, then the template start-up.
    void FormShow();
    /// Templates: apply the one in the box, save under a name, delete, choose the default.
    void CBPredlohaClick();
    void SBNovaPredlClick();
    void SBSmazPredlClick();
    void SBVychPredlClick();
    /// Finds the default template and shows it in status panel 2.
    void NactiVychoziPredlohu();
    void Konec1Click();
    /// The file commands: open, save, save as text, open in the spreadsheet program.
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Ulojakotext1Click();
    void Excel1Click();
    void SBPovolEditClick();
    void Zpisprohlenbloku1Click();
    void SBSkryjSloupecClick();
    void Obnovenzruenchslopc1Click();
    void SBZmenFontClick();
    void Nastavfontzvolenoblasti1Click();
    void SBNastavVyskuClick();
    /// Page set-up and printing: the page set-up dialog, print, print the selection (which
    /// stays the print area), the printer set-up.
    void SBNastavStranuClick();
    void SBTiskClick();
    void Tisknioznenouoblast1Click();
    void Nastavtiskrnu1Click();
    /// Text-mode printing on a character printer, through its dialog.
    void Textovtisk1Click();
    void SESestavaChange();
    void SEFixSloupChange();
    void SEFixRadekChange();
    void c1SelChange();
    /// Search and marking: mark by the condition, remove the marks, find, find next, go to a
    /// row, go to a page.
    void SBOznacClick();
    void SBZrusZnackyClick();
    void SBHledejClick();
    void SBHledejDalsiClick();
    void SBNajdiRadekClick();
    void SpeedButton12Click();
    /// Totals of the selection, with sending a value to the calculator; the calculator
    /// brought to the front, or started when none runs.
    void SBSumaClick();
    void SBKalkulClick();
    /// Saves the report as .xls into the history directory of AliasHistorie.
    void UlozDoHistorie();
    /// Closing (Esc, "Konec", the close box): the close question decides.
    void reject() override;

public:
    TF1Book* c1;
    SheetView* c1View;
    QMenuBar* MainMenu1;
    QWidget* Panel1;
    QWidget* Panel2;
    QStatusBar* StatusBar1;
    QSpinBox* SESestava;
    QSpinBox* SEFixSloup;
    QSpinBox* SEFixRadek;
    QWidget* pnlpredlohy;
    QComboBox* CBPredloha;

private:
    void makeMenus();
    void makePanels();
    QToolButton* addButton(QWidget* parent, const char* name, const char* action, const char* hint,
                           const char* picture);
    QSpinBox* spinBox(const char* name, int min, int max, int step, int value, const QString& hint);
    void setPanel(int index, const QString& text);
    // Templates (FormSestavaTemplates.cpp).
    void createTemplates();
    /// Templates work only with a report name and a template file that can be read and
    /// written; otherwise their commands are disabled.
    void enableTemplates(bool on);
    /// Saves the report as built as "Původní", fills the box and applies the default. A
    /// template file that fails is shown once and the report shows without templates.
    void startTemplates();
    void fillTemplateBox(const QStringList& names, const QString& selected);
    /// Red text in the template box for the default template, black for any other.
    void colourTemplateBox(bool isDefault);
    /// Searches with the stored condition from the start cell on; found: the cell becomes the
    /// active one, at the top left of the view; not found: says so and makes (row, col) the
    /// active cell again.
    void findFrom(int startRow, int startCol, int row, int col);

    Report m_report;
    FileCommands m_files;
    SearchCondition m_search;
    /// The calculator window found by the last lookup (none: no calculator runs).
    DesktopCalculator::Window OknoKalkulacky;
    QLabel* m_panels[3];
    std::unique_ptr<FrozenPanes> m_panes;
    std::unique_ptr<ReportTemplates> m_templates;
    bool m_templatesOn = false;
};
