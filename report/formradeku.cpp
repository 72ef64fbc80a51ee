// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/formradeku.h"

#include "report/NumberQuestion.h"

// Builds the dialog that asks for a row number. NumberQuestion::build creates the controls, and
// the public members keep their pointers so a caller can reach the field.
TFormRadek::TFormRadek(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormRadek"));
    const NumberQuestion q = NumberQuestion::build(*this, QStringLiteral("Hledej řádek"),
                                                   QStringLiteral("Zadete číslo řádku"), 0);
    Label1 = q.label;
    Field1 = q.field;
    BitBtn1 = q.ok;
    BitBtn2 = q.cancel;
}
