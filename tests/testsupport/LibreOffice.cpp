// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/LibreOffice.h"

#include "tests/testsupport/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

// Runs soffice as a child process, either to convert files or to have a Basic macro report how a
// workbook's sheets show in a window. Both ways go through runOffice, which keeps LibreOffice's
// profile under TestEnvironment::root(), so TestEnvironment::setUp must have run before. view()
// puts the macro into that profile, starts it on the workbook and parses the text file it leaves
// behind.
bool LibreOffice::available() {
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

namespace {

QString profile() {
    return TestEnvironment::root() + QStringLiteral("/lo-profile");
}

// False when soffice does not start, runs longer than three minutes or exits with a code other
// than 0. UserInstallation takes a URL, hence the conversion of the profile path.
bool runOffice(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("soffice"),
                  QStringList{QStringLiteral("-env:UserInstallation=") +
                              QUrl::fromLocalFile(profile()).toString()} +
                      arguments);
    return process.waitForFinished(180000) && process.exitCode() == 0;
}

// A Basic module that opens a workbook in a hidden window and writes, per sheet, its name,
// whether it is visible and its frozen rows and columns, one tab-separated line each.
const char ViewModule[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE script:module PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "module.dtd">
<script:module xmlns:script="http://openoffice.org/2000/script" script:name="Module1" script:language="StarBasic">
Sub SheetViews(sUrl As String, sOut As String)
  Dim aArgs(0) As New com.sun.star.beans.PropertyValue
  aArgs(0).Name = &quot;Hidden&quot;
  aArgs(0).Value = True
  oDoc = StarDesktop.loadComponentFromURL(sUrl, &quot;_blank&quot;, 0, aArgs())
  oCtrl = oDoc.getCurrentController()
  iFile = FreeFile
  Open sOut For Output As #iFile
  For i = 0 To oDoc.Sheets.getCount() - 1
    oSheet = oDoc.Sheets.getByIndex(i)
    iRows = 0
    iCols = 0
    If oSheet.IsVisible Then
      oCtrl.setActiveSheet(oSheet)
      If oCtrl.hasFrozenPanes() Then
        iRows = oCtrl.getSplitRow()
        iCols = oCtrl.getSplitColumn()
      End If
    End If
    Print #iFile, oSheet.Name &amp; Chr(9) &amp; oSheet.IsVisible &amp; Chr(9) &amp; iRows &amp; Chr(9) &amp; iCols
  Next i
  Close #iFile
  oDoc.close(True)
End Sub
</script:module>
)";

} // namespace

QList<LibreOffice::SheetView> LibreOffice::view(const QString& file) {
    // The module goes into the profile once LibreOffice has made it (a first start would
    // replace it with its own).
    const QString library = profile() + QStringLiteral("/user/basic/Standard");
    // The profile outlasts the call, so only the first view() of a test program pays for this
    // extra start.
    if (!QFile::exists(library + QStringLiteral("/script.xlb")) &&
        !runOffice({QStringLiteral("--headless"), QStringLiteral("--terminate_after_init")}))
        return {};
    QFile module(library + QStringLiteral("/Module1.xba"));
    if (!module.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    module.write(ViewModule);
    module.close();
    const QString out = TestEnvironment::root() + QStringLiteral("/lo-view.txt");
    // Without this, a macro that wrote nothing would leave the previous call's result to be read
    // as the new one.
    QFile::remove(out);
    // One arg call fills both places, so a percent sequence inside the URL is not taken for a
    // placeholder.
    const QString call =
        QStringLiteral("macro:///Standard.Module1.SheetViews(\"%1\",\"%2\")")
            .arg(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(), out);
    if (!runOffice({QStringLiteral("--headless"), call}))
        return {};
    QFile lines(out);
    if (!lines.open(QIODevice::ReadOnly))
        return {};
    QList<SheetView> views;
    for (const QByteArray& line : lines.readAll().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split('\t');
        // "Data<tab>True<tab>1<tab>0" gives {"Data", true, 1, 0}; the empty piece after the last
        // newline has one part and is dropped.
        if (parts.size() == 4)
            views.append({QString::fromUtf8(parts[0]), parts[1] == "True", parts[2].toInt(),
                          parts[3].toInt()});
    }
    return views;
}

// The files follow the options, and the single exit code does not tell which of them failed.
bool LibreOffice::convert(const QStringList& files, const QString& filter, const QString& outDir) {
    return runOffice(QStringList{QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                 filter, QStringLiteral("--outdir"), outDir} +
                     files);
}
