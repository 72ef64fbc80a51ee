// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

class TF1Book;

/// The history of reports: finished reports kept as .xls files in "sestavy/" under the
/// directory of the history alias, one file per report name, number and minute.
class ReportHistory {
public:
    /// "jmeno,cislo,dd.MM.yyyy,hh.mm.xls" without spaces, made safe as one file name; a
    /// copy above 1 adds ",copy" before ".xls" (the second report of the same minute).
    static QString fileName(const QString& reportName, const QString& number, const QDateTime& when,
                            int copy = 1);
    /// The history directory of the alias, ending with "/". Raises EReport when the alias
    /// names no directory.
    static QString directory(const QString& alias);
    /// Saves the book as .xls into the alias's history directory (made when missing) and
    /// returns the file's path. A report already kept under the name stays: the new one
    /// takes the first free copy number. The file appears whole or not at all. Raises
    /// EReport or the book's error when it cannot.
    static QString save(TF1Book& book, const QString& alias, const QString& name,
                        const QString& number, const QDateTime& when);
};
