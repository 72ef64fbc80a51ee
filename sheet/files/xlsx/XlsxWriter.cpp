// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/XlsxWriter.h"

#include "sheet/files/SheetFileError.h"
#include "sheet/files/xlsx/XlsxFormats.h"
#include "sheet/files/xlsx/XlsxSheetData.h"
#include "sheet/files/xlsx/XlsxSheetWriter.h"
#include "sheet/files/xlsx/ZipArchive.h"
#include "sheet/files/xlsx/ZipWriter.h"
#include "sheet/model/Workbook.h"
#include "support/WholeFileWriter.h"

#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <future>
#include <optional>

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
    // Clears m_file before closing, so the destructor cannot close the same workbook again. The
    // caller gets the library's error here, while the destructor drops it.
    lxw_error close() {
        lxw_workbook* file = m_file;
        m_file = nullptr;
        return workbook_close(file);
    }

private:
    lxw_workbook* m_file;
};

/// The buffers of one thread making sheet parts, kept from part to part.
struct Buffers {
    // Refilled for each sheet by assign(), which lets the memory of an earlier sheet serve the
    // next one.
    std::string xml;
    ZipWriter::Compressor compressor;
};

/// A sheet part as the library wrote it, split where its rows belong.
struct SheetFrame {
    std::string head;
    std::string tail;
};

// Must match byte for byte what the library writes for a sheet without rows, because split()
// searches for exactly this text.
constexpr std::string_view NoRows = "<sheetData/>";

/// The workbook as the library writes it without rows, and the rows of every sheet.
class Package {
public:
    Package(const Workbook& book, const QString& dir) {
        // Both byte arrays are named variables because the options and the call take raw pointers
        // into them; a temporary would be gone before workbook_new_opt() reads the directory.
        const QByteArray tmp = dir.toUtf8();
        const QByteArray path = (dir + QStringLiteral("/sesit.xlsx")).toUtf8();
        lxw_workbook_options options{};
        options.tmpdir = const_cast<char*>(tmp.constData());
        lxw_workbook* file = workbook_new_opt(path.constData(), &options);
        if (!file)
            throw SheetFileError(QStringLiteral("sešit nelze založit"));
        // From here on a throw also closes the library's workbook.
        FileGuard guard(file);
        m_formats.emplace(book, file);
        // Sheets are added in workbook order, so the part sheet1.xml belongs to m_rows[0],
        // sheet2.xml to m_rows[1] and so on. sheetIndex() and sheetPart() rely on this match.
        for (int i = 1; i <= book.sheetCount(); ++i) {
            const Sheet& sheet = book.sheet(i);
            lxw_worksheet* ws = workbook_add_worksheet(file, sheet.name().toUtf8().constData());
            if (!ws)
                throw SheetFileError(QStringLiteral("list %1 nelze založit").arg(sheet.name()));
            if (i == book.activeSheetIndex())
                worksheet_activate(ws);
            if (sheet.isHidden())
                worksheet_hide(ws);
            m_rows.push_back(XlsxSheetWriter(sheet, ws, *m_formats).write());
        }
        // Closing is what writes the temporary file, so it must come before the archive is opened
        // for reading below.
        const lxw_error error = guard.close();
        if (error != LXW_NO_ERROR)
            throw SheetFileError(QString::fromUtf8(lxw_strerror(error)));
        m_frame.emplace(QString::fromUtf8(path));
    }

    /// Writes every part in the library's order, the sheet parts two at a time.
    void write(ZipWriter& zip) const {
        const QStringList names = m_frame->names();
        std::vector<SheetFrame> sheets(m_rows.size());
        Buffers first;
        Buffers second;
        // All frames are split before any part is made: a pair needs the frame of its second sheet
        // too, and sheetPart() then works without the archive on either thread.
        for (const QString& name : names)
            if (const int i = sheetIndex(name); i >= 0)
                sheets[size_t(i)] = split(name);
        // An even sheet index also adds its successor, and an odd one adds nothing because it is
        // already in the package. With three sheets, index 0 adds 0 and 1, index 1 is passed over,
        // and index 2 has next = -1 and goes alone.
        for (qsizetype k = 0; k < names.size(); ++k) {
            const int i = sheetIndex(names[k]);
            if (i < 0) {
                const QByteArray part = m_frame->read(names[k]);
                zip.add(first.compressor.compress(names[k].toStdString(),
                                                  {part.data(), size_t(part.size())}));
            } else if (i % 2 == 0) {
                const int next = i + 1 < int(m_rows.size()) ? i + 1 : -1;
                std::future<ZipWriter::Part> other;
                // The lambda holds references to locals of this function. That works also when the
                // code below throws, since the destructor of a future from std::async waits for
                // its thread.
                if (next >= 0)
                    other = std::async(std::launch::async, [&] {
                        return sheetPart(next, sheets[size_t(next)], second);
                    });
                // Only this thread touches the zip, and the even sheet goes in first whichever
                // compression ends sooner. get() also raises here an exception thrown on the other
                // thread.
                zip.add(sheetPart(i, sheets[size_t(i)], first));
                if (other.valid())
                    zip.add(other.get());
            }
        }
    }

private:
    /// The 0-based sheet of a sheet part's name, -1 for other parts.
    int sheetIndex(const QString& name) const {
        static const QString prefix = QStringLiteral("xl/worksheets/sheet");
        if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(".xml")))
            return -1;
        bool ok = false;
        // Takes the digits between prefix and extension: "xl/worksheets/sheet12.xml" gives "12"
        // and so index 11. With no digits toInt() fails and the part counts as an ordinary one.
        const int n =
            QStringView(name).mid(prefix.size(), name.size() - prefix.size() - 4).toInt(&ok);
        return ok && n >= 1 && n <= int(m_rows.size()) ? n - 1 : -1;
    }

    // Cuts the marker out: "<a><sheetData/><b>" gives head "<a>" and tail "<b>". The rows' XML
    // must therefore bring whatever element is to stand in its place.
    SheetFrame split(const QString& name) const {
        const QByteArray xml = m_frame->read(name);
        const qsizetype at = xml.indexOf(NoRows.data());
        if (at < 0)
            throw SheetFileError(QStringLiteral("část %1 nemá místo pro řádky").arg(name));
        return {xml.left(at).toStdString(), xml.mid(at + qsizetype(NoRows.size())).toStdString()};
    }

    // Joins head, rows and tail in the thread's own buffer. Calls running at the same time need
    // different Buffers; the returned part holds its own copy of the data, so the buffer can be
    // reused at once.
    ZipWriter::Part sheetPart(int i, const SheetFrame& frame, Buffers& buffers) const {
        std::string& xml = buffers.xml;
        xml.assign(frame.head);
        m_rows[size_t(i)].write(xml);
        xml += frame.tail;
        return buffers.compressor.compress("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml",
                                           xml);
    }

    /// The format numbers the rows use (its library formats are gone once the file is closed).
    std::optional<XlsxFormats> m_formats;
    // Indexed by 0-based sheet, one entry per sheet of the workbook.
    std::vector<XlsxSheetData> m_rows;
    std::optional<ZipArchive> m_frame;
};

} // namespace

void XlsxWriter::write(const Workbook& book, QIODevice& device, const QString& path) {
    // Declared before the package so that it is destroyed after it: the archive inside the package
    // is closed before its directory is removed.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw SheetFileError(
            QStringLiteral("Nelze založit dočasný adresář: %1").arg(dir.errorString()));
    // Optional so that it can be built inside the try block and still be used after it.
    std::optional<Package> package;
    try {
        package.emplace(book, dir.path());
    } catch (const SheetFileError& e) {
        // Errors from building the package do not know the target file, so its path is put in
        // front here.
        throw SheetFileError(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, e.message()));
    }
    // Reached only when the library's stage has succeeded, so a failure there leaves the device
    // untouched.
    ZipWriter zip(device, path);
    package->write(zip);
    zip.finish();
}

void XlsxWriter::save(const Workbook& book, const QString& path) {
    WholeFileWriter file(path);
    if (!file.open())
        throw SheetFileError(
            QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, file.errorString()));
    // An exception from here leaves the function before commit() is called.
    write(book, *file.device(), path);
    if (!file.commit())
        throw SheetFileError(
            QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, file.errorString()));
}
