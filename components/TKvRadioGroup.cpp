// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TKvRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

// Keeps one radio button per item, with the item's index as its id in a QButtonGroup. The checked
// item is not stored: ItemIndex() asks the group, and the group's toggles become ItemIndexChanged.
// Changes that end with nothing checked are signalled by hand with -1.
TKvRadioGroup::TKvRadioGroup(QWidget* parent) : TKvRadioGroup(QString(), parent) {}

TKvRadioGroup::TKvRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this)) {
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Moving the check toggles two buttons; reporting only the one switched on gives a single
        // signal per move.
        if (checked)
            Q_EMIT ItemIndexChanged(id);
    });
}

void TKvRadioGroup::setItems(const QStringList& items) {
    const bool hadChecked = ItemIndex() >= 0;
    // Deleting a button also takes it out of the group and the layout, so the new ids can start
    // from 0 again.
    for (QRadioButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        m_group->addButton(button, i);
        m_buttons.push_back(button);
    }
    // Laid out before the signal, so a handler already finds the new buttons in place.
    layOut();
    if (hadChecked)
        Q_EMIT ItemIndexChanged(-1);
}

int TKvRadioGroup::ItemIndex() const {
    return m_group->checkedId();
}

void TKvRadioGroup::setItemIndex(int index) {
    if (index == ItemIndex())
        return;
    if (QRadioButton* target = button(index)) {
        target->setChecked(true);
        return;
    }
    // Unchecking needs the group's exclusivity off for a moment.
    m_group->setExclusive(false);
    for (QRadioButton* b : m_buttons)
        b->setChecked(false);
    m_group->setExclusive(true);
    Q_EMIT ItemIndexChanged(-1);
}

void TKvRadioGroup::setColumns(int columns) {
    m_columns = std::max(columns, 1);
    layOut();
}

QRadioButton* TKvRadioGroup::button(int index) const {
    if (index < 0 || index >= static_cast<int>(m_buttons.size()))
        return nullptr;
    return m_buttons[static_cast<size_t>(index)];
}

void TKvRadioGroup::layOut() {
    // Items fill the columns top to bottom, as many rows as the longest column needs.
    const int count = static_cast<int>(m_buttons.size());
    // Rounded up: 7 items in 3 columns need 3 rows, giving columns of 3, 3 and 1.
    const int rows = std::max(1, (count + m_columns - 1) / m_columns);
    for (int i = 0; i < count; ++i)
        m_layout->addWidget(m_buttons[static_cast<size_t>(i)], i % rows, i / rows);
}
