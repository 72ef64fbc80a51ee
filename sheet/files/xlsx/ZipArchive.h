// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

struct zip;
class XmlHandler;

/// A zip package opened for reading through libzip.
class ZipArchive {
public:
    /// Opens the file; a file that is no zip raises SheetFileError.
    explicit ZipArchive(const QString& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    /// The names of the package's entries in their order in the file.
    QStringList names() const;
    /// True when the package holds the entry (letter case ignored).
    bool contains(const QString& name) const;
    /// The whole entry; a missing or damaged entry raises SheetFileError.
    QByteArray read(const QString& name) const;
    /// Hands the entry to `sink` in pieces, so a large part is never held whole.
    void stream(const QString& name, const std::function<void(const char*, int)>& sink) const;

    /// Parses an XML entry with the handler, streaming it.
    void parseXml(const QString& name, XmlHandler& handler) const;

private:
    long long locate(const QString& name) const;

    zip* m_zip = nullptr;
};
