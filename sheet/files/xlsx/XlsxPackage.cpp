// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/XlsxPackage.h"

#include "sheet/files/SheetFileError.h"
#include "sheet/files/xlsx/ZipArchive.h"

#include <cstring>

namespace {

// Finds the parts of a package and gathers its workbook-level data. read() follows the root
// relationships to the workbook part, then reads that part's own relationships and the workbook
// itself, and joins each sheet to its part by relationship id. The handlers collect into public
// fields while zip.parseXml() runs, and read() picks the results up afterwards. Targets stay as
// written until resolve() turns them into package paths.
bool is(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

/// Relationships: id -> target and type -> target.
class RelsHandler : public XmlHandler {
public:
    QHash<QString, QString> targets;
    QHash<QString, QString> byType;
    void start(const char* name, const char** a) override {
        if (!is(name, "Relationship"))
            return;
        const QString target = attributeText(a, "Target");
        targets.insert(attributeText(a, "Id"), target);
        // Keyed by the last piece of the type's URI, such as "styles", so the lookup does not
        // depend on what comes before it. Of several relationships of one type the last one stays.
        byType.insert(attributeText(a, "Type").section(u'/', -1), target);
    }
    void end(const char*) override {}
};

// Collects the sheets in document order, which is the position that localSheetId and activeTab
// count from 0.
class WorkbookHandler : public XmlHandler {
public:
    struct Entry {
        QString name;
        QString rid;
        bool hidden;
    };
    std::vector<Entry> sheets;
    QHash<int, QString> printAreas;
    int activeTab = 0;
    void start(const char* name, const char** a) override {
        if (is(name, "sheet")) {
            const QString state = attributeText(a, "state");
            sheets.push_back(
                {attributeText(a, "name"), attributeText(a, "id"),
                 state == QLatin1String("hidden") || state == QLatin1String("veryHidden")});
        } else if (is(name, "workbookView")) {
            // Taken as it stands, with no range check; the reader of the package compares it with
            // the number of sheets.
            activeTab = int(number(a, "activeTab", 0));
        } else if (is(name, "definedName")) {
            m_printArea = attributeText(a, "name") == QLatin1String("_xlnm.Print_Area");
            m_sheet = int(number(a, "localSheetId", -1));
            // Emptied for each name, so that one area's text does not run into the next.
            m_text.clear();
        }
    }
    // The parser may deliver one element's text in several pieces, so they are joined.
    void text(const char* chars, int length) override {
        if (m_printArea)
            m_text += QString::fromUtf8(chars, length);
    }
    void end(const char* name) override {
        // A print area without a localSheetId has m_sheet -1 and is dropped.
        if (is(name, "definedName") && m_printArea && m_sheet >= 0)
            printAreas.insert(m_sheet, m_text);
        if (is(name, "definedName"))
            m_printArea = false;
    }

private:
    bool m_printArea = false;
    int m_sheet = -1;
    QString m_text;
};

/// Shared strings: each <si> is the text of its <t> elements, phonetic runs left out.
class SharedStringsHandler : public XmlHandler {
public:
    QStringList strings;
    void start(const char* name, const char**) override {
        if (is(name, "si"))
            m_current.clear();
        else if (is(name, "rPh"))
            m_phonetic = true;
        else if (is(name, "t"))
            m_inText = !m_phonetic;
    }
    void text(const char* chars, int length) override {
        if (m_inText)
            m_current += QString::fromUtf8(chars, length);
    }
    void end(const char* name) override {
        // An empty <si> is added too: cells refer to the strings by position, so skipping one
        // would shift all that follow.
        if (is(name, "si"))
            strings.append(m_current);
        else if (is(name, "rPh"))
            m_phonetic = false;
        else if (is(name, "t"))
            m_inText = false;
    }

private:
    QString m_current;
    bool m_inText = false;
    bool m_phonetic = false;
};

/// A relationship target as a package path: relative to the folder of the source part.
QString resolve(const QString& folder, const QString& target) {
    // A leading slash means the path starts at the package root, whatever the folder.
    if (target.startsWith(u'/'))
        return target.mid(1);
    // Splitting an empty folder would give one empty piece, and the joined path would then begin
    // with a slash.
    QStringList parts = folder.isEmpty() ? QStringList() : folder.split(u'/');
    // From folder "xl", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml" and "../a.xml"
    // gives "a.xml". A ".." above the root is ignored.
    for (const QString& piece : target.split(u'/')) {
        if (piece == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (piece != QLatin1String("."))
            parts.append(piece);
    }
    return parts.join(u'/');
}

} // namespace

XlsxPackage XlsxPackage::read(const ZipArchive& zip) {
    XlsxPackage package;
    RelsHandler root;
    zip.parseXml(QStringLiteral("_rels/.rels"), root);
    package.workbookPart = resolve(
        {}, root.byType.value(QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml")));
    const QString folder = package.workbookPart.section(u'/', 0, -2);
    // The relationships of a part lie in _rels beside it: xl/workbook.xml has
    // xl/_rels/workbook.xml.rels.
    const QString relsPart = (folder.isEmpty() ? QString() : folder + u'/') +
                             QStringLiteral("_rels/") + package.workbookPart.section(u'/', -1) +
                             QStringLiteral(".rels");
    RelsHandler rels;
    zip.parseXml(relsPart, rels);
    WorkbookHandler workbook;
    zip.parseXml(package.workbookPart, workbook);
    for (const auto& entry : workbook.sheets) {
        // A sheet whose id has no relationship stops the whole read, rather than being left out
        // and shifting the positions of the others.
        const QString target = rels.targets.value(entry.rid);
        if (target.isEmpty())
            throw SheetFileError(QStringLiteral("list %1 nemá svou část").arg(entry.name));
        package.sheets.push_back({entry.name, resolve(folder, target), entry.hidden});
    }
    package.printAreas = workbook.printAreas;
    package.activeSheet = workbook.activeTab;
    // Only the path is noted here; whether the part exists is checked when the styles are read.
    if (const QString styles = rels.byType.value(QStringLiteral("styles")); !styles.isEmpty())
        package.stylesPart = resolve(folder, styles);
    const QString strings = rels.byType.value(QStringLiteral("sharedStrings"));
    // Shared strings are optional: without the relationship or the part, the list stays empty.
    if (!strings.isEmpty() && zip.contains(resolve(folder, strings))) {
        SharedStringsHandler handler;
        zip.parseXml(resolve(folder, strings), handler);
        package.sharedStrings = std::move(handler.strings);
    }
    return package;
}
