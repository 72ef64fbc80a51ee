// SPDX-License-Identifier: GPL-3.0-or-later
// The linked volume box, directory list, filter box and file list of the main window.
#include "app/MainWindow.h"

#include <QComboBox>
#include <QListWidget>
#include <QStyle>

// Keeps the volume box, the directory list and the file list in step with m_browser, which holds
// the current directory and the mask. A handler changes the browser first and refills afterwards:
// a new directory refills everything through goToDirectory, a new mask just the files. Volume and
// directory items carry their path as data, so navigation does not depend on the text shown.
void TMain_DBF::refreshBrowser() {
    DriveComboBox1->clear();
    const QStringList volumes = TableBrowser::volumes();
    for (const QString& root : volumes)
        DriveComboBox1->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), root, root);
    // findData gives -1 for a volume that is not listed, which leaves the box without a selection.
    DriveComboBox1->setCurrentIndex(DriveComboBox1->findData(m_browser.volume()));

    DirectoryListBox1->clear();
    for (const TableBrowser::DirectoryEntry& entry : m_browser.directoryEntries()) {
        // The depth becomes leading blanks: 2 puts two before the label.
        auto* item = new QListWidgetItem(
            style()->standardIcon(entry.open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirIcon),
            QString(entry.depth, QLatin1Char(' ')) + entry.label, DirectoryListBox1);
        item->setData(Qt::UserRole, entry.path);
        item->setToolTip(entry.path);
        if (entry.path == m_browser.directory())
            DirectoryListBox1->setCurrentItem(item);
    }
    refreshFiles();
}

void TMain_DBF::refreshFiles() {
    FileListBox1->clear();
    FileListBox1->addItems(m_browser.files());
    // The first table is ready for Enter or a double-click, as in a file list box.
    if (FileListBox1->count() > 0)
        FileListBox1->setCurrentRow(0);
}

void TMain_DBF::goToDirectory(const QString& directory) {
    // When setDirectory returns false, the lists stay as they are.
    if (m_browser.setDirectory(directory))
        refreshBrowser();
}

void TMain_DBF::DriveComboBox1Change(int index) {
    goToDirectory(DriveComboBox1->itemData(index).toString());
}

void TMain_DBF::FilterComboBox1Change(int index) {
    m_browser.setMask(FilterComboBox1->itemData(index).toString());
    refreshFiles();
}

void TMain_DBF::DirectoryListBox1Open(QListWidgetItem* item) {
    if (item)
        goToDirectory(item->data(Qt::UserRole).toString());
}
