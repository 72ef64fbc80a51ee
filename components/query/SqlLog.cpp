// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/query/SqlLog.h"

#include "components/query/EInOutError.h"
#include "db/sql/FieldText.h"
#include "support/Aliases.h"
#include "support/CodePage.h"
#include "support/CzechText.h"

#include <QDir>
#include <QFile>

namespace {

// Records failed statements in monthly text files. write derives the file from the failure's kind
// and the date, founds it with an opening line if it is absent, then adds the text that block
// composes. Both writes go through append, which encodes to CP1250 and turns a file error into
// EInOutError.
const QString CrLf = QStringLiteral("\r\n");
const QString Rule = QString(31, QLatin1Char('-'));
const QString DoubleRule = QString(31, QLatin1Char('='));

// Wraps the parameter in a temporary field description, so its value is formatted by its declared
// type through the same FieldText code that takes dataset fields.
QString paramText(const QueryParam& param) {
    return FieldText::display(DatasetField{param.name, param.dataType, 0, 0, 0}, param.value);
}

[[noreturn]] void failed(const QString& path, const QFile& file) {
    throw EInOutError(QStringLiteral("Chyba vstupu/výstupu: do souboru %1 nelze zapisovat (%2).")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
}

// Unbuffered makes a full disk show in the result of write itself, not later when the file closes,
// where nothing would check it.
void append(const QString& path, const QString& text, QIODevice::OpenMode mode) {
    QFile file(path);
    if (!file.open(mode | QIODevice::Unbuffered))
        failed(path, file);
    const qint64 before = file.size();
    const QByteArray bytes = cp1250::encode(text);
    if (file.write(bytes) != bytes.size()) {
        // No half entry stays behind on a full disk: the log ends where it ended.
        const QString reason = file.errorString();
        // The reason is copied before this call because resize can replace the file's error text.
        file.resize(before);
        throw EInOutError(
            QStringLiteral("Chyba vstupu/výstupu: do souboru %1 nelze zapisovat (%2).")
                .arg(QDir::toNativeSeparators(path), reason));
    }
}

} // namespace

// The year keeps two digits: March 2005 gives month 3 and 2005 % 100 = 5, each padded to two
// places, so the name ends in 0305.log.
QString SqlLog::path(const QString& kind, const QDate& date) {
    const QString mm = DoplnZlevaNulami(QString::number(date.month()), 2);
    const QString yy = DoplnZlevaNulami(QString::number(date.year() % 100), 2);
    return AdresarAliasu(QStringLiteral("global")) + QStringLiteral("/log/") + kind + mm + yy +
           QStringLiteral(".log");
}

QString SqlLog::block(const Failure& failure, const QDateTime& now) {
    // Only the spacing of the customer label depends on the kind; every other line is the same for
    // both.
    const bool open = failure.kind == QLatin1String("SQL_Open");
    QString text;
    text += QStringLiteral("Čas      : ") + FieldText::dateTime(now) + CrLf;
    text += QStringLiteral("Komponenta : ") + failure.component + CrLf;
    text += (open ? QStringLiteral("Zákazník : ") : QStringLiteral("Zákazník   : ")) +
            KodZakaznika() + CrLf;
    text += CrLf;
    text += QStringLiteral("Výjimka:") + CrLf;
    text += failure.message + CrLf;
    text += Rule + CrLf;
    text += QStringLiteral("Dotaz:") + CrLf;
    for (const QString& line : failure.sql)
        text += line + CrLf;
    text += CrLf;
    // A statement without parameters gets neither this rule nor the heading.
    if (!failure.params.isEmpty()) {
        text += Rule + CrLf + QStringLiteral("Parametry:") + CrLf;
        for (const QueryParam& param : failure.params)
            text += DoplnZpravaMezerami(param.name, 15) + paramText(param) + CrLf;
    }
    text += CrLf;
    text += DoubleRule + CrLf;
    return text;
}

// One time value picks the month's file and stamps the entry, so the two agree even when a month
// turns during the call.
void SqlLog::write(const Failure& failure, const QDateTime& now) {
    const QString file = path(failure.kind, now.date());
    // A directory that cannot be made shows up as the file's error below.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // NewOnly makes the open fail if the file has appeared since this check, where plain WriteOnly
    // would truncate it.
    if (!QFileInfo::exists(file)) {
        append(file,
               FieldText::dateTime(now) + QStringLiteral("         Logový soubor založen.") + CrLf +
                   CrLf,
               QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    append(file, block(failure, now), QIODevice::WriteOnly | QIODevice::Append);
}
