// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TableBrowser.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {
// Works out volume, directory and file lists from the file system, reading it anew on each call.
// The constructor and setDirectory() keep m_directory absolute and clean, and directoryEntries()
// climbs from it to the root; files() also applies the mask. volumes() and parseFilter() are
// static and use neither: the first lists the mounts that pass browsable(), the second only splits
// text.
bool browsable(const QStorageInfo& volume) {
    if (!volume.isValid() || !volume.isReady())
        return false;
    const QByteArray type = volume.fileSystemType();
    // Kernel and pseudo file systems hold no tables.
    for (const char* pseudo : {"proc", "sysfs", "devpts", "cgroup", "cgroup2", "securityfs",
                               "debugfs", "tracefs", "mqueue", "pstore", "bpf", "configfs",
                               "fusectl", "hugetlbfs", "autofs", "binfmt_misc", "nsfs"})
        if (type == pseudo)
            return false;
    // Files bound into a container show up as volumes too.
    return QFileInfo(volume.rootPath()).isDir() &&
           !volume.rootPath().startsWith(QLatin1String("/proc")) &&
           !volume.rootPath().startsWith(QLatin1String("/sys"));
}

// The collator compares by the rules of the locale, so accented letters sort where a reader
// expects them and not by their code.
void sortNames(QStringList& names) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
}
} // namespace

TableBrowser::TableBrowser(const QString& directory)
    : m_directory(QDir::cleanPath(QDir(directory).absolutePath())) {}

bool TableBrowser::setDirectory(const QString& directory) {
    const QFileInfo info(directory);
    if (!info.isDir())
        return false;
    m_directory = QDir::cleanPath(info.absoluteFilePath());
    return true;
}

QString TableBrowser::volume() const {
    return QStorageInfo(m_directory).rootPath();
}

QStringList TableBrowser::volumes() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // The same root can be mounted more than once; it is listed a single time.
        if (browsable(volume) && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    }
    std::sort(roots.begin(), roots.end());
    return roots;
}

QList<TableBrowser::DirectoryEntry> TableBrowser::directoryEntries() const {
    QList<DirectoryEntry> entries;
    QStringList chain;
    // Climbs until cdUp() fails at the root, prepending each step so that the root comes first.
    // For /home/data the chain is /, /home, /home/data with depths 0, 1 and 2, and the
    // subdirectories below all get depth 3.
    for (QDir dir(m_directory);;) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& path : chain) {
        const QString name = QFileInfo(path).fileName();
        // The root has no file name, so its path serves as the label.
        entries.append({path, name.isEmpty() ? path : name, depth++, true});
    }
    QStringList subdirectories =
        QDir(m_directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable);
    sortNames(subdirectories);
    for (const QString& name : subdirectories)
        entries.append({QDir(m_directory).filePath(name), name, depth, false});
    return entries;
}

QStringList TableBrowser::files() const {
    QDir dir(m_directory);
    // "*.dbf;*.db" becomes two patterns. An empty mask leaves no patterns, and QDir then lists
    // every readable file.
    dir.setNameFilters(m_mask.split(QLatin1Char(';'), Qt::SkipEmptyParts));
    dir.setFilter(QDir::Files | QDir::Readable);
    QStringList names = dir.entryList(); // name filters are case-blind
    sortNames(names);
    return names;
}

QList<TableBrowser::Filter> TableBrowser::parseFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<Filter> filters;
    // Takes the parts in pairs; a last caption without a mask is left out, so "A|*.a|B" gives one
    // filter.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters.append({parts[i], parts[i + 1]});
    return filters;
}
