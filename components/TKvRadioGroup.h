// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

/// A captioned group of radio buttons, one per item, laid out in columns; ItemIndex is the
/// checked item (-1 for none).
class TKvRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex NOTIFY ItemIndexChanged)
    Q_PROPERTY(int Columns READ Columns WRITE setColumns)

public:
    explicit TKvRadioGroup(QWidget* parent = nullptr);
    explicit TKvRadioGroup(const QString& caption, QWidget* parent = nullptr);

    /// The items' captions; writing them makes new buttons and checks none.
    QStringList Items() const { return m_items; }
    void setItems(const QStringList& items);
    /// The checked item, -1 for none; an index outside the items checks none.
    int ItemIndex() const;
    void setItemIndex(int index);
    /// The number of columns the buttons are laid out in (at least 1).
    int Columns() const { return m_columns; }
    void setColumns(int columns);

    /// The button of an item, or nullptr outside the items.
    QRadioButton* button(int index) const;

Q_SIGNALS:
    /// The checked item changed (by the user or the program).
    void ItemIndexChanged(int index);

private:
    void layOut();

    QStringList m_items;
    int m_columns = 1;
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    std::vector<QRadioButton*> m_buttons;
};
