// SPDX-License-Identifier: GPL-3.0-or-later
// TFormSestava: marking cells by a condition, removing the marks, finding, going to a row
// or a page. The work on cells is done over the sheet by report/search.
#include "report/FormSestavaU.h"

#include "report/ViewerCommands.h"
#include "report/formhled.h"
#include "report/formradeku.h"
#include "report/hlstr.h"
#include "report/search/CellMatcher.h"
#include "report/search/SheetMarks.h"
#include "report/search/SheetSearch.h"
#include "report/writer/Confirmation.h"

#include "components/TKvReal.h"
#include "components/WaitCursor.h"
#include "sheet/TF1Book.h"
#include "support/Dialogs.h"

#include <QCheckBox>

#include <optional>

namespace {

/// Makes a cell the active one; it becomes the whole selection.
void activate(TF1Book& book, int row, int col) {
    book.SetSelection(row, col, row, col);
}

} // namespace

// Lets the user edit the condition in the dialog, then marks the matching cells of the active
// sheet. The accepted condition goes into m_search, which the find commands read too, so a later
// SBHledejDalsiClick searches by the condition last used for marking.
void TFormSestava::SBOznacClick() {
    runCommand([this] {
        // The cursor is noted before the dialog and the marking run, so that activate() can put it
        // back afterwards; a wider selection shrinks to that one cell.
        const int row = c1->Row();
        const int col = c1->Col();
        TFormHledej dialog(this);
        dialog.load(m_search);
        // SBHledejClick runs the same dialog without this line, as the choice counts only for
        // marking. Its state is read from the dialog and handed to SheetMarks::mark as a separate
        // argument.
        dialog.ChSkryjRadek->setVisible(true);
        if (Dialogs::instance().run(dialog) != QDialog::Accepted)
            return;
        dialog.store(m_search);
        {
            WaitCursor wait;
            Sheet& sheet = c1->activeSheet();
            const CellRange area = SheetMarks::markingArea(sheet);
            CellMatcher matcher(m_search);
            SheetMarks::mark(sheet, area, matcher, dialog.ChSkryjRadek->isChecked());
        }
        activate(*c1, row, col);
    });
}

void TFormSestava::SBZrusZnackyClick() {
    runCommand([this] {
        if (!askConfirmation(QStringLiteral("Přejete si zrušit všechny značky")))
            return;
        const int row = c1->Row();
        const int col = c1->Col();
        {
            WaitCursor wait;
            SheetMarks::clear(c1->activeSheet());
        }
        activate(*c1, row, col);
    });
}

// Shared ending of SBHledejClick and SBHledejDalsiClick. The start cell and the cell to fall back
// on are passed separately because find next starts beside the cursor but must return to the
// cursor itself.
void TFormSestava::findFrom(int startRow, int startCol, int row, int col) {
    // Declared outside the block so that the result outlives the wait cursor, which has to be gone
    // before the message box opens.
    std::optional<SheetSearch::Position> found;
    {
        WaitCursor wait;
        CellMatcher matcher(m_search);
        found = SheetSearch::find(c1->activeSheet(), matcher, {startRow, startCol}, c1->LastRow(),
                                  c1->LastCol());
    }
    if (found) {
        activate(*c1, found->row, found->col);
        c1->SetTopRow(found->row);
        c1->SetLeftCol(found->col);
        return;
    }
    Dialogs::instance().message({QStringLiteral("Potvrzení"), QStringLiteral("Neúspěšné hledání"),
                                 Dialogs::Buttons::Ok, Dialogs::Icon::Question, Dialogs::Ok});
    activate(*c1, row, col);
}

void TFormSestava::SBHledejClick() {
    runCommand([this] {
        const int row = c1->Row();
        const int col = c1->Col();
        TFormHledej dialog(this);
        dialog.load(m_search);
        // Cancelling returns before store(), so the earlier condition stays in force for find
        // next.
        if (Dialogs::instance().run(dialog) != QDialog::Accepted)
            return;
        dialog.store(m_search);
        findFrom(row, col, row, col);
    });
}

void TFormSestava::SBHledejDalsiClick() {
    // Asks nothing and reuses m_search. With the cursor at row 5, column 3 the search starts at
    // row 5, column 4, which keeps it from finding the current cell again; on failure the cursor
    // goes back to column 3.
    runCommand([this] { findFrom(c1->Row(), c1->Col() + 1, c1->Row(), c1->Col()); });
}

void TFormSestava::SBNajdiRadekClick() {
    runCommand([this] {
        TFormRadek dialog(this);
        if (Dialogs::instance().run(dialog) != QDialog::Accepted)
            return;
        c1->SetRow(dialog.Field1->CeleCislo());
        // The row is read back from the book rather than from the dialog, so the view follows the
        // row that the cursor really has.
        c1->SetTopRow(c1->Row());
    });
}

void TFormSestava::SpeedButton12Click() {
    runCommand([this] {
        // Row 1 first: the cursor stays there also when the dialog is cancelled.
        c1->SetRow(1);
        THlStrany dialog(this);
        if (Dialogs::instance().run(dialog) != QDialog::Accepted)
            return;
        const int page = dialog.Field1->CeleCislo();
        // Pages count from 1. In a report of four pages both 0 and 5 are refused, and the cursor
        // is then left in row 1.
        if (page < 1 || page > c1->PageCount()) {
            Dialogs::instance().error(QStringLiteral("Neplatné číslo strany"));
            return;
        }
        int sheet = 0, row = 0, col = 0;
        c1->GetPageStart(page, sheet, row, col);
        // A page may begin on another sheet. The switch must come before the selection and the
        // scrolling, because row and col belong to the page's own sheet.
        if (sheet != c1->Sheet())
            c1->SetSheet(sheet);
        activate(*c1, row, col);
        c1->SetTopRow(row);
        c1->SetLeftCol(col);
    });
}
