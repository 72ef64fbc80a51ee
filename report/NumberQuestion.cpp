// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/NumberQuestion.h"

#include "components/TKvReal.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Fills a dialog supplied by the caller with a one-number question and returns pointers to its
// parts. The dialog owns the widgets, so the pointers are valid only as long as it lives. It must
// not have a layout yet, because a widget takes only one. The caller runs the dialog and reads the
// field itself.
NumberQuestion NumberQuestion::build(QDialog& dialog, const QString& caption, const QString& label,
                                     int decimalPlaces) {
    dialog.setWindowTitle(caption);
    NumberQuestion q{};
    q.label = new QLabel(label, &dialog);
    q.label->setObjectName(QStringLiteral("Label1"));
    q.field = new TKvReal(&dialog);
    q.field->setObjectName(QStringLiteral("Field1"));
    q.field->setDecimalPlaces(decimalPlaces);
    q.ok = new QPushButton(QStringLiteral("OK"), &dialog);
    q.ok->setObjectName(QStringLiteral("BitBtn1"));
    q.ok->setDefault(true);
    q.cancel = new QPushButton(QStringLiteral("Storno"), &dialog);
    q.cancel->setObjectName(QStringLiteral("BitBtn2"));
    // The two buttons end the dialog with Accepted or Rejected, which is how the caller tells an
    // answer from a cancel.
    QObject::connect(q.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(q.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* grid = new QGridLayout(&dialog);
    grid->addWidget(q.label, 0, 0);
    grid->addWidget(q.field, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(q.ok);
    buttons->addWidget(q.cancel);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    return q;
}
