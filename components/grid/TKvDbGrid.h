// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/grid/GridKeyHandler.h"

#include <QPointer>
#include <QTableView>

class Dataset;
class DatasetModel;

/// The program's data grid: the rows of a Dataset (a table or a query result) with the
/// data-entry keys of GridKeyHandler, an editor that writes cells through the dataset,
/// printing on Ctrl+F12, and column widths kept in "Sloupky.ini" under the layout name
/// A4Save (applied when the columns appear, saved when they go away).
///
/// A record is edited whole: the first cell editor opened on it puts it into edit state
/// (locked in the file and read afresh), its cells go into the edit buffer, and the record
/// is written once, by Enter, a move to another record or the grid letting go of the
/// dataset. Esc, in a cell editor or in the grid, drops every change of the record.
class TKvDbGrid : public QTableView, private GridCursor {
    Q_OBJECT
    Q_PROPERTY(QString PopisTabulky MEMBER m_popisTabulky)
    Q_PROPERTY(bool PosEnteru READ posEnteru WRITE setPosEnteru)
    Q_PROPERTY(int PrSloupek READ prSloupek WRITE setPrSloupek)
    Q_PROPERTY(bool F5Maze READ f5Maze WRITE setF5Maze)
    Q_PROPERTY(bool PridZaz READ pridZaz WRITE setPridZaz)
    Q_PROPERTY(bool VertikPoh READ vertikPoh WRITE setVertikPoh)
    Q_PROPERTY(QString A4Save READ a4Save WRITE setA4Save)
    Q_PROPERTY(bool AltE READ altE WRITE setAltE)
    Q_PROPERTY(bool VlastniTisk READ vlastniTisk WRITE setVlastniTisk)
    Q_PROPERTY(QString NazevSestavy MEMBER m_nazevSestavy)
public:
    explicit TKvDbGrid(QWidget* parent = nullptr);
    /// Saves the column widths under A4Save when it is set.
    ~TKvDbGrid() override;

    /// Shows a dataset (not owned; nullptr shows nothing). A record of the old one being
    /// edited or added is posted and the widths of its columns saved first; the stored
    /// widths of the new ones are applied.
    void setDataset(Dataset* dataset);
    Dataset* dataset() const override;

    bool posEnteru() const { return m_options.posEnteru; }
    void setPosEnteru(bool on) { m_options.posEnteru = on; }
    int prSloupek() const { return m_options.prSloupek; }
    void setPrSloupek(int column) { m_options.prSloupek = column; }
    bool f5Maze() const { return m_options.f5Maze; }
    void setF5Maze(bool on) { m_options.f5Maze = on; }
    bool pridZaz() const { return m_options.pridZaz; }
    void setPridZaz(bool on) { m_options.pridZaz = on; }
    bool vertikPoh() const { return m_options.vertikPoh; }
    void setVertikPoh(bool on) { m_options.vertikPoh = on; }
    bool altE() const { return m_options.altE; }
    void setAltE(bool on) { m_options.altE = on; }
    bool vlastniTisk() const { return m_options.vlastniTisk; }
    void setVlastniTisk(bool on) { m_options.vlastniTisk = on; }
    QString a4Save() const { return m_a4Save; }
    /// Sets the layout name and applies its stored widths to the columns there are.
    void setA4Save(const QString& name);
    QString popisTabulky() const { return m_popisTabulky; }
    QString nazevSestavy() const { return m_nazevSestavy; }

    /// True while a cell editor is open.
    bool isEditing() const { return state() == EditingState; }
    /// The widths of the columns in pixels, in column order.
    QList<int> columnWidths() const;

    // GridCursor
    int selectedColumn() const override;
    void selectColumn(int column) override;
    int columnCount() const override;
    void startEditing() override;
    /// Asks for a printer through the print dialog and prints every row of the dataset.
    void printGrid() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    /// Esc: the record being edited or added loses every change since its edit began.
    void dropRecordChanges();
    /// Runs the grid's keys for a key pressed in the grid or in its cell editor.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void followRecord();
    void defaultWidths();
    void restoreWidths();
    void saveWidths();
    /// Shows an error of the dataset the way the application shows an unhandled one.
    static void report(const std::exception& error);

    DatasetModel* m_model;
    QPointer<Dataset> m_dataset;
    GridKeyHandler::Options m_options;
    QString m_popisTabulky;
    QString m_a4Save;
    QString m_nazevSestavy;
    bool m_following = false;
    bool m_commitFailed = false;
};
