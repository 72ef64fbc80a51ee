// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ReportCommand.h"

#include "report/core/PageSetup.h"
#include "report/core/Sestava.h"
#include "report/export/TextPrint.h"
#include "report/templates/FrozenPanes.h"
#include "report/templates/ReportTemplates.h"
#include "report/writer/PisarSestavy.h"
#include "report/writer/PripravaProhlizeni.h"
#include "report/writer/PrubehSestavy.h"
#include "report/writer/ZapisVet.h"

#include "components/ConversionError.h"
#include "components/query/TKvQuery.h"
#include "sheet/F1FileType.h"
#include "sheet/TF1Book.h"
#include "sheet/files/text/TextExport.h"
#include "sheet/print/BookPrint.h"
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
struct Volby {
    QString adresar;
    QString sql;
    QString soubor;
    QString spool;
    /// The printer port or queue the spool goes to.
    QString printText;
    QString nazev;
    QString poznamka;
    TextPrintSettings tisk;
    /// The code page and pitch when given; otherwise those of the template, if any.
    std::optional<int> cestina;
    std::optional<int> cpi;
    /// The template to apply (an empty name: the default one), if any.
    std::optional<QString> predloha;
    PageOptions page;
};

/// 0, 1 or 2; nothing for anything else.
std::optional<int> volba012(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 && value <= 2 ? std::optional<int>(value) : std::nullopt;
}

std::optional<Volby> nactiVolby(const QStringList& arguments) {
    if (arguments.size() < 2)
        return std::nullopt;
    Volby volby{arguments[0], arguments[1], {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        auto value = [&]() -> const QString& { return arguments[++i]; };
        if (a == QLatin1String("--condensed"))
            volby.tisk.kondenzTisk = true;
        else if (a == QLatin1String("--ff-before"))
            volby.tisk.stranaPredTisk = true;
        else if (a == QLatin1String("--ff-after"))
            volby.tisk.stranaPoTisk = true;
        else if (a == QLatin1String("--landscape"))
            volby.page.landscape = true;
        else if (a.startsWith(QLatin1String("--template="))) // a name that may begin with "-"
            volby.predloha = a.mid(11);
        else if (a == QLatin1String("--template"))
            volby.predloha = hasValue && !arguments[i + 1].startsWith(u'-') ? value() : QString();
        else if (!hasValue)
            return std::nullopt;
        else if (a == QLatin1String("-o"))
            volby.soubor = value();
        else if (a == QLatin1String("--spool"))
            volby.spool = value();
        else if (a == QLatin1String("--print-text"))
            volby.printText = value();
        else if (a == QLatin1String("--title"))
            volby.nazev = value();
        else if (a == QLatin1String("--note"))
            volby.poznamka = value();
        else if (a == QLatin1String("--header"))
            volby.page.header = value();
        else if (a == QLatin1String("--footer"))
            volby.page.footer = value();
        else if (a == QLatin1String("--scale"))
            volby.page.scale = value();
        else if (a == QLatin1String("--margins")) {
            volby.page.margins = value().split(u',');
            if (volby.page.margins->size() != 4)
                return std::nullopt;
        } else if (a == QLatin1String("--codepage") || a == QLatin1String("--cpi")) {
            const auto n = volba012(value());
            if (!n)
                return std::nullopt;
            (a == QLatin1String("--cpi") ? volby.cpi : volby.cestina) = n;
        } else
            return std::nullopt;
    }
    // Exactly one output: a report file, the spool or a text print.
    if (int(!volby.soubor.isEmpty()) + int(!volby.spool.isEmpty()) +
            int(!volby.printText.isEmpty()) !=
        1)
        return std::nullopt;
    return volby;
}

/// The file type of a report file by its extension; nothing for one we do not write.
std::optional<int> typSouboru(const QString& path) {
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
void setUpPages(TF1Book& book, NastaveniTextovehoTisku& text, const PageOptions& options) {
    if (!options.any())
        return;
    withOptions(PageSetup::read(book, text), options).store(book, text);
    if (options.landscape)
        book.SetPrintLandscape(true);
}

/// The text-print settings: the report's (a template's) unless the command line gives them.
TextPrintSettings nastaveniTisku(const Volby& volby, const NastaveniTextovehoTisku& sestavy) {
    TextPrintSettings tisk = volby.tisk;
    tisk.cestinaTiskarny = volby.cestina.value_or(sestavy.CestinaTiskarny);
    tisk.cpi = volby.cpi.value_or(sestavy.CPI);
    tisk.kondenzTisk = tisk.kondenzTisk || sestavy.KondenzTisk;
    tisk.stranaPredTisk = tisk.stranaPredTisk || sestavy.StranaPredTisk;
    tisk.stranaPoTisk = tisk.stranaPoTisk || sestavy.StranaPoTisk;
    return tisk;
}

void zapis(TF1Book& book, const Volby& volby, const NastaveniTextovehoTisku& sestavy, int typ) {
    if (!volby.spool.isEmpty())
        TextExport::ZapisText(book.workbook(), volby.spool, true, nastaveniTisku(volby, sestavy));
    else if (!volby.printText.isEmpty())
        TextPrint::print(book, nastaveniTisku(volby, sestavy), volby.printText);
    else if (typ == 0)
        TextExport::ZapisText(book.workbook(), volby.soubor, false);
    else if (typ == Pdf)
        BookPrint::toPdf(book.workbook(), volby.soubor);
    else
        book.SaveFile(volby.soubor, typ);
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
    const auto volby = nactiVolby(arguments);
    if (!volby)
        return Usage;
    const auto typ = volby->soubor.isEmpty() ? std::optional<int>(0) : typSouboru(volby->soubor);
    if (!typ) {
        err << QStringLiteral("Soubor %1: sestavu lze zapsat jen jako .xls, .xlsx, .txt nebo .pdf.")
                   .arg(volby->soubor)
            << '\n';
        return Usage;
    }
    try {
        // Refused values are wrong usage, found before any work.
        PageSetup probe;
        std::fill(std::begin(probe.margins), std::end(probe.margins), QStringLiteral("0"));
        withOptions(probe, volby->page);
    } catch (const Error& e) {
        err << e.message() << '\n';
        return Usage;
    }
    if (!QFileInfo(volby->adresar).isDir()) {
        err << QStringLiteral("Adresář %1 neexistuje.").arg(volby->adresar) << '\n';
        return Failure;
    }
    try {
        TKvQuery query;
        query.setName(QStringLiteral("datoskop-cli"));
        query.setDatabaseName(volby->adresar);
        query.setSQL(volby->sql.split(QLatin1Char('\n')));
        query.OtevriSLogem();
        TF1Book book;
        Sestava sestava(book);
        sestava.stav().JmenoSestavy = PisarSestavy::PredponaJmena + volby->nazev;
        TichyPrubeh quiet;
        TerminalProgress terminal(err);
        PrubehSestavy& prubeh = m_showProgress ? static_cast<PrubehSestavy&>(terminal) : quiet;
        ZapisVet(*query.dataset(), sestava, prubeh).Zapis(volby->nazev, volby->poznamka);
        prubeh.UkazPrubeh({}, true);
        sestava.ZapamatujSirky();
        PripravProhlizeni(sestava);
        if (volby->predloha) {
            SheetFrozenPanes panes(book);
            ReportTemplates(sestava, panes).applyWithoutViewer(*volby->predloha);
        }
        setUpPages(book, sestava.stav().TextovyTisk, volby->page);
        zapis(book, *volby, sestava.stav().TextovyTisk, *typ);
        return Success;
    } catch (const Error& e) {
        err << e.message() << '\n';
        return Failure;
    }
}
