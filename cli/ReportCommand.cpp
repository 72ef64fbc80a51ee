// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ReportCommand.h"

#include "report/core/PageSetup.h"
#include "report/core/Report.h"
#include "report/export/TextPrint.h"
#include "report/templates/FrozenPanes.h"
#include "report/templates/ReportTemplates.h"
#include "report/writer/BuildReport.h"
#include "report/writer/ReportProgress.h"
#include "report/writer/ViewingSetup.h"

#include "cli/SignalStop.h"
#include "components/ConversionError.h"
#include "components/query/TKvQuery.h"
#include "db/sql/StatementInterrupted.h"
#include "sheet/F1FileType.h"
#include "sheet/TF1Book.h"
#include "support/Error.h"

#include <QFileInfo>

#include <optional>

namespace {

/// The file type of a printed report.
constexpr int Pdf = -1;

/// The page set-up given on the command line.
struct PageOptions {
    std::optional<QString> header;
    std::optional<QString> footer;
    std::optional<QString> scale;
    std::optional<QStringList> margins; ///< top, left, bottom, right in millimetres
    bool landscape = false;

    bool any() const { return header || footer || scale || margins || landscape; }
};

/// What the command line asks for.
struct Options {
    QString directory;
    QString sql;
    QString file;
    QString spool;
    /// The printer port or queue the spool goes to.
    QString printText;
    QString title;
    QString note;
    TextPrintSettings print;
    /// The code page and pitch when given; otherwise those of the template, if any.
    std::optional<int> codePage;
    std::optional<int> cpi;
    /// The template to apply (an empty name: the default one), if any.
    std::optional<QString> templateName;
    PageOptions page;
};

/// 0, 1 or 2; nothing for anything else.
std::optional<int> zeroOneOrTwo(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 && value <= 2 ? std::optional<int>(value) : std::nullopt;
}

std::optional<Options> parseOptions(const QStringList& arguments) {
    if (arguments.size() < 2)
        return std::nullopt;
    Options options{arguments[0], arguments[1], {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        auto value = [&]() -> const QString& { return arguments[++i]; };
        if (a == QLatin1String("--condensed"))
            options.print.KondenzTisk = true;
        else if (a == QLatin1String("--ff-before"))
            options.print.StranaPredTisk = true;
        else if (a == QLatin1String("--ff-after"))
            options.print.StranaPoTisk = true;
        else if (a == QLatin1String("--landscape"))
            options.page.landscape = true;
        else if (a.startsWith(QLatin1String("--template="))) // a name that may begin with "-"
            options.templateName = a.mid(11);
        else if (a == QLatin1String("--template"))
            options.templateName =
                hasValue && !arguments[i + 1].startsWith(u'-') ? value() : QString();
        else if (!hasValue)
            return std::nullopt;
        else if (a == QLatin1String("-o"))
            options.file = value();
        else if (a == QLatin1String("--spool"))
            options.spool = value();
        else if (a == QLatin1String("--print-text"))
            options.printText = value();
        else if (a == QLatin1String("--title"))
            options.title = value();
        else if (a == QLatin1String("--note"))
            options.note = value();
        else if (a == QLatin1String("--header"))
            options.page.header = value();
        else if (a == QLatin1String("--footer"))
            options.page.footer = value();
        else if (a == QLatin1String("--scale"))
            options.page.scale = value();
        else if (a == QLatin1String("--margins")) {
            options.page.margins = value().split(u',');
            if (options.page.margins->size() != 4)
                return std::nullopt;
        } else if (a == QLatin1String("--codepage") || a == QLatin1String("--cpi")) {
            const auto n = zeroOneOrTwo(value());
            if (!n)
                return std::nullopt;
            (a == QLatin1String("--cpi") ? options.cpi : options.codePage) = n;
        } else
            return std::nullopt;
    }
    // Exactly one output: a report file, the spool or a text print.
    if (int(!options.file.isEmpty()) + int(!options.spool.isEmpty()) +
            int(!options.printText.isEmpty()) !=
        1)
        return std::nullopt;
    return options;
}

/// The file type of a report file by its extension; nothing for one we do not write.
std::optional<int> fileType(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xls"))
        return F1FileExcel97;
    if (suffix == QLatin1String("xlsx"))
        return F1FileXlsx;
    if (suffix == QLatin1String("txt"))
        return 0; // the fixed-width text of "Ulož jako text"
    if (suffix == QLatin1String("pdf"))
        return Pdf;
    return std::nullopt;
}

/// The report's page set-up with the command line's values; a value the page set-up dialog
/// would refuse raises Error with the dialog's message.
PageSetup withOptions(PageSetup setUp, const PageOptions& options) {
    if (options.header)
        setUp.header = *options.header;
    if (options.footer)
        setUp.footer = *options.footer;
    if (options.margins)
        for (int m = PageSetup::Top; m <= PageSetup::Right; ++m)
            setUp.margins[m] = options.margins->at(m);
    if (options.scale) {
        bool ok = false;
        setUp.scale = options.scale->trimmed().toInt(&ok);
        if (!ok)
            throw ConversionError(ConversionError::Reason::NotANumber, options.scale->trimmed());
    }
    if (const auto problem = setUp.problem())
        throw Error(problem->message);
    return setUp;
}

/// Sets the page set-up of the command line on the report.
void setUpPages(TF1Book& book, TextPrintSettings& text, const PageOptions& options) {
    if (!options.any())
        return;
    withOptions(PageSetup::read(book, text), options).store(book, text);
    if (options.landscape)
        book.SetPrintLandscape(true);
}

/// The text-print settings: the report's (a template's) unless the command line gives them.
TextPrintSettings textPrintSettings(const Options& options,
                                    const TextPrintSettings& reportSettings) {
    TextPrintSettings print = options.print;
    print.CestinaTiskarny = options.codePage.value_or(reportSettings.CestinaTiskarny);
    print.CPI = options.cpi.value_or(reportSettings.CPI);
    print.KondenzTisk = print.KondenzTisk || reportSettings.KondenzTisk;
    print.StranaPredTisk = print.StranaPredTisk || reportSettings.StranaPredTisk;
    print.StranaPoTisk = print.StranaPoTisk || reportSettings.StranaPoTisk;
    return print;
}

void writeReportTo(TF1Book& book, const Options& options, const TextPrintSettings& reportSettings,
                   int type) {
    if (!options.spool.isEmpty())
        book.saveTextSpool(options.spool, textPrintSettings(options, reportSettings));
    else if (!options.printText.isEmpty())
        TextPrint::print(book, textPrintSettings(options, reportSettings), options.printText);
    else if (type == 0)
        book.saveText(options.file);
    else if (type == Pdf)
        book.printToPdf(options.file);
    else
        book.SaveFile(options.file, type);
}

/// Writes the report; a file is staged beside its place until it is whole, so that a signal
/// leaves no part of it (a print sent to a printer is finished).
void writeReport(TF1Book& book, const Options& options, const TextPrintSettings& reportSettings,
                 int type) {
    if (!options.printText.isEmpty()) {
        writeReportTo(book, options, reportSettings, type);
        return;
    }
    Options staging = options;
    QString& path = options.spool.isEmpty() ? staging.file : staging.spool;
    const QString target = path;
    SignalStop::StagedOutput staged(target);
    path = staged.path();
    try {
        writeReportTo(book, staging, reportSettings, type);
    } catch (const Error& e) {
        QString message = e.message();
        throw Error(message.replace(staged.path(), target)); // the user knows no staging
    }
    if (!staged.commit())
        throw StatementInterrupted();
}

} // namespace

QString ReportCommand::arguments() const {
    return QStringLiteral("ADRESÁŘ \"SQL\" (-o SOUBOR | (--spool SOUBOR | --print-text PORT) "
                          "[--codepage 0|1|2] "
                          "[--cpi 0|1|2] [--condensed] [--ff-before] [--ff-after]) "
                          "[--title NÁZEV] [--note POZNÁMKA] [--template [PŘEDLOHA]] "
                          "[--header TEXT] [--footer TEXT] [--landscape] [--scale 10..400] "
                          "[--margins HORNÍ,LEVÝ,DOLNÍ,PRAVÝ]");
}

QString ReportCommand::description() const {
    return QStringLiteral("výsledek příkazu jako sestava: .xls, .xlsx, .txt nebo vytištěná do .pdf "
                          "podle přípony souboru, nebo textový tisk do souboru či na port "
                          "tiskárny (lpt1, lpt2, com1, com2, cesta, fronta CUPS); s předlohou "
                          "sestavy (bez jména výchozí) a nastavením stránky (okraje v mm)");
}

int ReportCommand::execute(const QStringList& arguments, QTextStream& /*out*/, QTextStream& err) {
    const auto options = parseOptions(arguments);
    if (!options)
        return Usage;
    const auto type = options->file.isEmpty() ? std::optional<int>(0) : fileType(options->file);
    if (!type) {
        err << QStringLiteral("Soubor %1: sestavu lze zapsat jen jako .xls, .xlsx, .txt nebo .pdf.")
                   .arg(options->file)
            << '\n';
        return Usage;
    }
    try {
        // Refused values are wrong usage, found before any work.
        PageSetup probe;
        std::fill(std::begin(probe.margins), std::end(probe.margins), QStringLiteral("0"));
        withOptions(probe, options->page);
    } catch (const Error& e) {
        err << e.message() << '\n';
        return Usage;
    }
    if (!QFileInfo(options->directory).isDir()) {
        err << QStringLiteral("Adresář %1 neexistuje.").arg(options->directory) << '\n';
        return Failure;
    }
    try {
        TKvQuery query;
        query.setName(QStringLiteral("datoskop-cli"));
        query.setWatcher(&SignalStop::watcher());
        query.setDatabaseName(options->directory);
        query.setSQL(options->sql.split(QLatin1Char('\n')));
        query.OtevriSLogem();
        TF1Book book;
        Report report(book);
        SilentProgress quiet;
        TerminalProgress terminal(err);
        SignalStop::StoppingProgress progress(
            m_showProgress ? static_cast<ReportProgress&>(terminal) : quiet);
        buildReport(*query.dataset(), report, progress, options->title, options->note);
        if (SignalStop::received() != 0)
            throw StatementInterrupted(); // the records written so far are no report
        prepareForViewing(report);
        if (options->templateName) {
            SheetFrozenPanes panes(book);
            ReportTemplates(report, panes).applyWithoutViewer(*options->templateName);
        }
        setUpPages(book, report.state().textPrint, options->page);
        writeReport(book, *options, report.state().textPrint, *type);
        return Success;
    } catch (const StatementInterrupted&) {
        throw;
    } catch (const Error& e) {
        err << e.message() << '\n';
        return Failure;
    }
}
