// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/XlsxWriter.h"

#include "sheet/files/FileSaver.h"
#include "sheet/files/SheetFileError.h"
#include "sheet/files/xlsx/XlsxFormats.h"
#include "sheet/files/xlsx/XlsxSheetWriter.h"
#include "sheet/model/Workbook.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace {

/// Closes the library's workbook also when an error leaves the writing early.
class FileGuard {
public:
    explicit FileGuard(lxw_workbook* file) : m_file(file) {}
    ~FileGuard() {
        if (m_file)
            workbook_close(m_file);
    }
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;
    lxw_error close() {
        lxw_workbook* file = m_file;
        m_file = nullptr;
        return workbook_close(file);
    }

private:
    lxw_workbook* m_file;
};

void writeFile(const Workbook& book, const QString& path, const QString& tmpDir) {
    QByteArray tmp = tmpDir.toUtf8();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmp.data();
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* file = workbook_new_opt(path.toUtf8().constData(), &options);
    if (!file)
        throw SheetFileError(QStringLiteral("sešit nelze založit"));
    FileGuard guard(file);
    XlsxFormats formats(book, file);
    for (int i = 1; i <= book.sheetCount(); ++i) {
        const Sheet& sheet = book.sheet(i);
        lxw_worksheet* ws = workbook_add_worksheet(file, sheet.name().toUtf8().constData());
        if (!ws)
            throw SheetFileError(QStringLiteral("list %1 nelze založit").arg(sheet.name()));
        if (i == book.activeSheetIndex())
            worksheet_activate(ws);
        if (sheet.isHidden())
            worksheet_hide(ws);
        XlsxSheetWriter(sheet, ws, formats).write();
    }
    const lxw_error error = guard.close();
    if (error != LXW_NO_ERROR)
        throw SheetFileError(QString::fromUtf8(lxw_strerror(error)));
}

} // namespace

QByteArray XlsxWriter::toBytes(const Workbook& book) {
    QTemporaryDir dir;
    if (!dir.isValid())
        throw SheetFileError(
            QStringLiteral("Nelze založit dočasný adresář: %1").arg(dir.errorString()));
    const QString path = dir.filePath(QStringLiteral("sesit.xlsx"));
    writeFile(book, path, dir.path());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetFileError(
            QStringLiteral("Soubor %1 nelze přečíst: %2").arg(path, file.errorString()));
    return file.readAll();
}

void XlsxWriter::save(const Workbook& book, const QString& path) {
    QByteArray bytes;
    try {
        bytes = toBytes(book);
    } catch (const SheetFileError& e) {
        throw SheetFileError(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, e.message()));
    }
    FileSaver::save(path, bytes);
}
