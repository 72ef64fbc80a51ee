// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/query/TKvQuery.h"

#include "components/query/SqlLog.h"
#include "db/sql/SqlEngine.h"
#include "db/sql/SqlTokenizer.h"
#include "db/sql/StatementInterrupted.h"
#include "support/CzechText.h"
#include "support/Error.h"

namespace {

// The :name parameters of a statement, in the order of first use.
QStringList parameterNames(const QString& sql) {
    QStringList names;
    for (const SqlToken& token : tokenizeSql(sql)) {
        if (token.kind != SqlToken::Kind::Parameter || !token.text.startsWith(QLatin1Char(':')))
            continue;
        const QString name = token.text.mid(1);
        bool known = false;
        // Names that VelkaPismenaCZ maps to the same text count as one parameter, listed in the
        // spelling met first.
        for (const QString& n : names)
            known = known || VelkaPismenaCZ(n) == VelkaPismenaCZ(name);
        if (!known)
            names.append(name);
    }
    return names;
}

} // namespace

// The clock is a stored function that logged calls at the moment of a failure, so an entry carries
// that time and not the time the query was created.
TKvQuery::TKvQuery(QObject* parent)
    : QObject(parent), m_clock([] { return QDateTime::currentDateTime(); }) {}

// No activeChanged from here: the owner is being destroyed too.
TKvQuery::~TKvQuery() = default;

// Rebuilds the parameter list from the new text but carries over type and value by name. With a =
// 5 and b set, a statement using :a and :c keeps a = 5, starts c as a String without a value and
// drops b.
void TKvQuery::setSQL(const QStringList& lines) {
    Close();
    m_sql = lines;
    QueryParams params;
    for (const QString& name : parameterNames(m_sql.join(QLatin1Char('\n')))) {
        QueryParam param{name, FieldType::String, QVariant()};
        for (const QueryParam& old : m_params) {
            if (VelkaPismenaCZ(old.name) == VelkaPismenaCZ(name))
                param = QueryParam{name, old.dataType, old.value};
        }
        params.append(param);
    }
    m_params = std::move(params);
}

// The reference points into m_params, so it must not be kept across setSQL, which replaces the
// list.
QueryParam& TKvQuery::ParamByName(const QString& name) {
    for (QueryParam& param : m_params) {
        if (VelkaPismenaCZ(param.name) == VelkaPismenaCZ(name))
            return param;
    }
    throw Error(QStringLiteral("Parametr '%1' nebyl nalezen.").arg(name));
}

void TKvQuery::setActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

// The signal comes after the dataset is stored, so listeners find it ready. If building it throws,
// the query stays closed and nothing is signalled.
void TKvQuery::Open() {
    Close();
    auto engine = std::make_shared<SqlEngine>(m_databaseName);
    engine->setWatcher(m_watcher);
    m_dataset = std::make_unique<QueryDataset>(engine, m_sql.join(QLatin1Char('\n')), m_params);
    Q_EMIT activeChanged(true);
}

void TKvQuery::Close() {
    if (!m_dataset)
        return;
    // Listeners are told while the dataset still exists, so they can finish with it and let go
    // before it is destroyed.
    Q_EMIT activeChanged(false);
    m_dataset.reset();
}

void TKvQuery::giveBack(std::unique_ptr<QueryDataset> result, const QStringList& sql,
                        const QString& databaseName) {
    // Must come before the result is stored, because setSQL closes whatever dataset is held. A
    // null result leaves the query closed, without activeChanged(true).
    setSQL(sql);
    m_databaseName = databaseName;
    m_dataset = std::move(result);
    if (m_dataset)
        Q_EMIT activeChanged(true);
}

void TKvQuery::ExecSQL() {
    Close();
    SqlEngine engine(m_databaseName);
    engine.setWatcher(m_watcher);
    // Assigned only when execute returns; after an exception the previous count remains.
    m_rowsAffected = engine.execute(m_sql.join(QLatin1Char('\n')), m_params);
}

// Changes the stored parameters themselves, so the log shows the adjusted values. Text that is
// empty or was never set becomes one space. A valid date-time before 1900 moves two days on:
// 1899-12-30 becomes 1900-01-01.
void TKvQuery::adjustParams() {
    for (QueryParam& param : m_params) {
        if ((param.dataType == FieldType::String || param.dataType == FieldType::Memo) &&
            param.value.toString().isEmpty())
            param.value = QStringLiteral(" ");
        if (param.dataType == FieldType::DateTime && param.value.isValid()) {
            const QDateTime value = param.value.toDateTime();
            if (value.date().year() < 1900)
                param.value = value.addDays(2);
        }
    }
}

template <typename Work> void TKvQuery::logged(const QString& kind, Work&& work) {
    try {
        work();
    } catch (const StatementInterrupted&) {
        // An interrupted statement goes to the caller without a log entry.
        throw;
    } catch (const Error& e) {
        // If the log cannot be written, EInOutError leaves from here and the caller gets it in
        // place of the statement's error.
        SqlLog::write(SqlLog::Failure{kind, m_name, e.message(), m_sql, m_params}, m_clock());
        throw;
    }
}

void TKvQuery::OtevriSLogem() {
    logged(QStringLiteral("SQL_Open"), [this] { Open(); });
}

void TKvQuery::ProvedSLogem() {
    adjustParams();
    logged(QStringLiteral("SQL_Exec"), [this] { ExecSQL(); });
}

void TKvQuery::setScript(const QStringList& lines) {
    // Compares the joined text, so the same lines set again leave m_script untouched.
    if (lines.join(QLatin1Char('\n')) != m_script.join(QLatin1Char('\n')))
        m_script = lines;
}
