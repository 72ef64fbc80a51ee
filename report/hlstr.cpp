// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/hlstr.h"

#include "report/NumberQuestion.h"

// Builds the dialog that asks for a page number, with controls made by NumberQuestion::build and
// their pointers kept in the public members for the caller.
THlStrany::THlStrany(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("HlStrany"));
    const NumberQuestion q = NumberQuestion::build(*this, QStringLiteral("Hledání strany"),
                                                   QStringLiteral("Číslo strany"), 2);
    Label1 = q.label;
    Field1 = q.field;
    BitBtn1 = q.ok;
    BitBtn2 = q.cancel;
}
