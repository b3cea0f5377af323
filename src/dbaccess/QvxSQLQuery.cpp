#include "QvxSQLQuery.h"

#include "DbReconnect.h"

#include "DeclaredColumnNames.h"
#include "PreparedStatementCache.h"
#include "StringUtils.h"

#include <QSqlError>
#include <QSqlField>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

QHash<QString, QString> &declaredNames()
{
    static QHash<QString, QString> names = [] {
        QHash<QString, QString> schemaNames;
        for (const QString &name : DeclaredViewColumnNames())
            schemaNames.insert(name.toLower(), name);
        return schemaNames;
    }();
    return names;
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Copies from aPos up to and including aClose (or to the end) and answers the position behind it.
qsizetype copyThrough(const QString &aSql, qsizetype aPos, const QString &aClose, QString &aOut)
{
    const qsizetype end = aSql.indexOf(aClose, aPos);
    const qsizetype stop = end < 0 ? aSql.size() : end + aClose.size();
    aOut += QStringView(aSql).mid(aPos, stop - aPos);
    return stop;
}

QString rightTrimmed(const QString &aText)
{
    qsizetype end = aText.size();
    while (end > 0 && aText.at(end - 1).unicode() <= 0x20)
        --end;
    return aText.left(end);
}

} // namespace

namespace {
std::unique_ptr<QSqlQuery> newQuery(const QSqlDatabase &aCon)
{
    auto query = std::make_unique<QSqlQuery>(aCon);
    query->setForwardOnly(true);
    query->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    return query;
}
} // namespace

TQvxSQLQuery::TQvxSQLQuery(const QSqlDatabase &aCon)
    : m_con(aCon)
    , m_dialect(&TSqlDialect::forConnection(aCon))
{
}

TQvxSQLQuery::~TQvxSQLQuery()
{
    giveBackStatement();
}

// The statement prepared with aPositionalSql: one the connection kept, or a new one.
void TQvxSQLQuery::takeStatement(const QString &aPositionalSql)
{
    giveBackStatement();
    m_session = TDbReconnect::Session(m_con);
    if (std::unique_ptr<QSqlQuery> kept = TPreparedStatementCache::Take(m_con, aPositionalSql)) {
        m_query = std::move(kept);
    } else {
        m_query = newQuery(m_con);
        if (!m_query->prepare(aPositionalSql))
            raise(QStringLiteral("The statement could not be prepared."), m_query->lastError(), statement());
    }
    m_preparedSql = aPositionalSql;
}

void TQvxSQLQuery::giveBackStatement()
{
    if (m_preparedSql.isEmpty())
        return;
    finishResult();
    if (m_session == TDbReconnect::Session(m_con))
        TPreparedStatementCache::Give(m_con, m_preparedSql, std::move(m_query));
    m_query.reset();
    m_preparedSql.clear();
}

// --- one-value lookups -------------------------------------------------------------------------

namespace {
int firstFieldAsInt(TQvxSQLQuery &aQuery)
{
    aQuery.open();
    return aQuery.eof() ? 0 : aQuery.asInteger(0);
}
} // namespace

int TQvxSQLQuery::GetInt(const QSqlDatabase &aCon, const QString &aSql)
{
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    return firstFieldAsInt(query);
}

int TQvxSQLQuery::GetInt(const QSqlDatabase &aCon, const QString &aSql, const QString &aParam)
{
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    query.setParamByIndex(0, rightTrimmed(aParam));
    return firstFieldAsInt(query);
}

int TQvxSQLQuery::GetInt(const QSqlDatabase &aCon, const QString &aSql, int aParam)
{
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    query.setParamByIndex(0, aParam);
    return firstFieldAsInt(query);
}

QString TQvxSQLQuery::GetString(const QSqlDatabase &aCon, const QString &aSql, int aParam)
{
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    query.setParamByIndex(0, aParam);
    query.open();
    return query.eof() ? QString() : query.asRawString(query.fieldName(0));
}

// --- statement text ------------------------------------------------------------------------------

void TQvxSQLQuery::clear()
{
    finishResult();
    m_statement.clear();
    m_parsed = nullptr;
    m_params.clear();
}

void TQvxSQLQuery::add(const QString &aLine)
{
    m_statement = m_statement.isNull() ? aLine : m_statement + QLatin1Char('\n') + aLine;
    m_parsed = nullptr;
}

void TQvxSQLQuery::setSql(const QString &aSql)
{
    clear();
    m_statement = aSql;
}

// ":NAME" outside literals, quoted identifiers and comments; "::" is left alone.
TQvxSQLQuery::TParsedStatement TQvxSQLQuery::parse(const QString &aSql)
{
    TParsedStatement parsed;
    QString &out = parsed.positionalSql;
    out.reserve(aSql.size());
    qsizetype i = 0;
    while (i < aSql.size()) {
        const QChar c = aSql.at(i);
        const QChar next = i + 1 < aSql.size() ? aSql.at(i + 1) : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            out += c;
            i = copyThrough(aSql, i + 1, QString(c), out);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            i = copyThrough(aSql, i, QStringLiteral("\n"), out);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i = copyThrough(aSql, i, QStringLiteral("*/"), out);
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            out += QStringLiteral("::");
            i += 2;
        } else if (c == QLatin1Char(':') && isNameStart(next)) {
            qsizetype end = i + 1;
            while (end < aSql.size() && isNameChar(aSql.at(end)))
                ++end;
            parsed.occurrences << key(aSql.mid(i + 1, end - i - 1));
            parsed.names.insert(parsed.occurrences.back());
            out += QLatin1Char('?');
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return parsed;
}

QString TQvxSQLQuery::key(const QString &aName)
{
    // Callers mostly pass the key itself: then it is shared, not built anew.
    const bool isKey = std::none_of(aName.cbegin(), aName.cend(), [](QChar c) {
        return c == QLatin1Char(':') || c.unicode() > 0x7f || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    });
    if (isKey)
        return aName;
    QString name = aName.startsWith(QLatin1Char(':')) ? aName.mid(1) : aName;
    return name.toUpper();
}

std::shared_ptr<const TQvxSQLQuery::TParsedStatement> TQvxSQLQuery::parsedText(const QString &aSql)
{
    // Per thread, as the connections; beyond the bound (texts with key lists of every length)
    // it starts afresh.
    constexpr qsizetype kMaxTexts = 4000;
    thread_local QHash<QString, std::shared_ptr<const TParsedStatement>> texts;
    if (const auto found = texts.constFind(aSql); found != texts.constEnd())
        return found.value();
    if (texts.size() >= kMaxTexts)
        texts.clear();
    return *texts.insert(aSql, std::make_shared<const TParsedStatement>(parse(aSql)));
}

const TQvxSQLQuery::TParsedStatement &TQvxSQLQuery::parsed() const
{
    if (!m_parsed)
        m_parsed = parsedText(m_statement);
    return *m_parsed;
}

QStringList TQvxSQLQuery::paramNames() const
{
    QStringList names;
    for (const QString &name : parsed().occurrences)
        if (!names.contains(name))
            names << name;
    return names;
}

bool TQvxSQLQuery::hasParam(const QString &aName) const
{
    return parsed().names.contains(key(aName));
}

// --- parameters -----------------------------------------------------------------------------------

QString TQvxSQLQuery::requireParam(const QString &aName) const
{
    QString name = key(aName);
    if (!parsed().names.contains(name))
        throw TDbError(TDbErrorKind::Parameter,
                       QStringLiteral("The statement has no parameter \"%1\".").arg(aName), {}, statement());
    return name;
}

void TQvxSQLQuery::setParam(const QString &aName, const QVariant &aValue)
{
    m_params.insert(requireParam(aName), aValue);
}

void TQvxSQLQuery::setStringParam(const QString &aName, const QString &aValue)
{
    setParam(aName, rightTrimmed(aValue));
}

void TQvxSQLQuery::setPatternParam(const QString &aName, const QString &aPattern)
{
    QString pattern = aPattern;
    setParam(aName, pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\")));
}

void TQvxSQLQuery::setEscapedPatternParam(const QString &aName, const QString &aPattern)
{
    setParam(aName, aPattern);
}

void TQvxSQLQuery::setIntParam(const QString &aName, qint64 aValue)
{
    setParam(aName, QVariant(qlonglong(aValue)));
}

void TQvxSQLQuery::setFloatParam(const QString &aName, double aValue)
{
    setParam(aName, aValue);
}

double TQvxSQLQuery::DoubleOfSingle(float aValue)
{
    if (!std::isfinite(aValue))
        return double(aValue);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, aValue);
    double value = 0;
    std::from_chars(text, written.ptr, value);
    return value;
}

void TQvxSQLQuery::setBoolParam(const QString &aName, bool aValue)
{
    setParam(aName, aValue);
}

void TQvxSQLQuery::setDateTimeParam(const QString &aName, const QDateTime &aValue)
{
    setParam(aName, m_dialect->dateTimeParam(aValue));
}

void TQvxSQLQuery::setBlobParam(const QString &aName, const QByteArray &aValue)
{
    setParam(aName, aValue);
}

void TQvxSQLQuery::setNullParam(const QString &aName, QMetaType aType)
{
    setParam(aName, QVariant(aType));
}

void TQvxSQLQuery::SetIntParamWNull(const QString &aName, int aValue)
{
    if (aValue > 0)
        setIntParam(aName, aValue);
    else
        setNullParam(aName, QMetaType::fromType<int>());
}

void TQvxSQLQuery::SetStringParamWNull(const QString &aName, const QString &aValue)
{
    const QString trimmed = TrimText(aValue);
    if (trimmed.isEmpty())
        setNullParam(aName);
    else
        setParam(aName, trimmed);
}

void TQvxSQLQuery::setParamByIndex(int aIndex, const QVariant &aValue)
{
    const QStringList names = paramNames();
    if (aIndex < 0 || aIndex >= names.size())
        throw TDbError(TDbErrorKind::Parameter,
                       QStringLiteral("The statement has no parameter number %1.").arg(aIndex + 1), {}, statement());
    m_params.insert(names.at(aIndex), aValue);
}

// --- running --------------------------------------------------------------------------------------

void TQvxSQLQuery::raise(const QString &aWhat, const QSqlError &aError, const QString &aSql) const
{
    if (TDbReconnect::IsLostConnection(m_con, aError)) {
        TDbReconnect::MarkLost(m_con);
        throw TDbError(TDbErrorKind::Connection, TDbReconnect::LostText(), aError.text().trimmed(), aSql);
    }
    throw DbErrorFromSql(aWhat, aError, aSql);
}

void TQvxSQLQuery::requireConnection(const QString &aSql) const
{
    TDbReconnect::Restore(m_con);
    if (!m_con.isOpen())
        throw TDbError(TDbErrorKind::Connection, QStringLiteral("The project database is not connected."), {}, aSql);
}

// A statement run again with new values (a loop of inserts) keeps its preparation.
void TQvxSQLQuery::prepareAndBind(const QString &aSql, const TParsedStatement &aParts)
{
    // Every value found once, before the statement is touched.
    QVarLengthArray<const QVariant *, 32> values;
    for (const QString &name : aParts.occurrences) {
        const auto found = m_params.constFind(name);
        if (found == m_params.constEnd())
            throw TDbError(TDbErrorKind::Parameter,
                           QStringLiteral("The parameter \"%1\" has no value.").arg(name), {}, aSql);
        values.push_back(&found.value());
    }
    if (m_preparedSql == aParts.positionalSql && m_session != TDbReconnect::Session(m_con)) {
        // Prepared in a session that was lost: the server no longer knows the statement.
        m_preparedSql.clear();
        m_query.reset();
    }
    if (m_preparedSql != aParts.positionalSql)
        takeStatement(aParts.positionalSql);
    for (int i = 0; i < int(values.size()); ++i)
        m_query->bindValue(i, *values[i]);
}

void TQvxSQLQuery::run(const QString &aSql)
{
    const std::shared_ptr<const TParsedStatement> other = aSql == statement() ? nullptr : parsedText(aSql);
    const TParsedStatement &parts = other ? *other : parsed();
    finishResult();
    requireConnection(aSql);
    // Without parameters the statement goes as it is: PostgreSQL cannot prepare DDL.
    if (parts.occurrences.isEmpty()) {
        giveBackStatement();
        if (!m_query)
            m_query = newQuery(m_con);
        if (!m_query->exec(aSql))
            raise(QStringLiteral("The statement failed."), m_query->lastError(), aSql);
        return;
    }
    prepareAndBind(aSql, parts);
    if (!m_query->exec())
        raise(QStringLiteral("The statement failed."), m_query->lastError(), aSql);
}

void TQvxSQLQuery::finishResult()
{
    if (m_query)
        m_query->finish();
    m_open = false;
    m_onRow = false;
    m_record = QSqlRecord();
    m_fields.reset();
    m_askedFields.clear();
    m_askedCursor = 0;
}

void TQvxSQLQuery::open()
{
    const QString sql = statement();
    run(sql);
    m_record = m_query->record();
    m_open = true;
    next();
}

void TQvxSQLQuery::next()
{
    if (!m_open) {
        m_onRow = false;
        return;
    }
    m_onRow = m_query->next();
    m_askedCursor = 0;
    if (!m_onRow && m_query->lastError().type() != QSqlError::NoError)
        raise(QStringLiteral("Reading the result failed."), m_query->lastError(), statement());
}

void TQvxSQLQuery::exec()
{
    run(statement());
    m_rowsAffected = m_query->numRowsAffected();
    finishResult();
}

qint64 TQvxSQLQuery::execInsertReturning(const QString &aKeyColumn)
{
    const QString sql = statement() + QStringLiteral(" RETURNING ") + aKeyColumn;
    run(sql);
    if (!m_query->next())
        raise(QStringLiteral("The new row's key could not be read."), m_query->lastError(), sql);
    bool ok = false;
    const qint64 newKey = m_query->value(0).toLongLong(&ok);
    m_rowsAffected = 1;
    // SQLite keeps the statement (and its lock) active until it is reset.
    finishResult();
    if (!ok)
        throw TDbError(TDbErrorKind::Conversion, QStringLiteral("The new row's key is not a number."), {}, sql);
    return newKey;
}

int TQvxSQLQuery::rowsAffected() const
{
    return m_rowsAffected;
}

// --- fields ---------------------------------------------------------------------------------------

int TQvxSQLQuery::fieldCount() const
{
    return m_record.count();
}

QString TQvxSQLQuery::fieldName(int aIndex) const
{
    const QString name = m_record.fieldName(checkedIndex(aIndex));
    if (!m_dialect->isPostgres())
        return name;
    const auto found = declaredNames().constFind(name.toLower());
    if (found != declaredNames().constEnd())
        return found.value();
    return name == name.toLower() ? name.toUpper() : name;
}

int TQvxSQLQuery::checkedIndex(int aIndex) const
{
    if (aIndex < 0 || aIndex >= m_record.count())
        throw TDbError(TDbErrorKind::Conversion, QStringLiteral("The result has no field number %1.").arg(aIndex + 1),
                       {}, statement());
    return aIndex;
}

namespace {
bool isAscii(const QString &aText)
{
    for (const QChar c : aText)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}
} // namespace

// Each name points to the first field of the same name in any letter case, as the record's own
// lookup answers. A result with a name outside ASCII is left to that lookup: upper-casing and its
// case-blind comparison do not agree there.
std::shared_ptr<const TQvxSQLQuery::TFieldIndex> TQvxSQLQuery::buildFieldIndex(const QSqlRecord &aRecord)
{
    auto index = std::make_shared<TFieldIndex>();
    for (int i = 0; i < aRecord.count(); ++i)
        index->names << aRecord.fieldName(i);
    for (const QString &name : std::as_const(index->names))
        if (!isAscii(name))
            index->complete = false;
    if (!index->complete)
        return index;
    index->byName.reserve(2 * index->names.size());
    for (int i = 0; i < index->names.size(); ++i) {
        const QString &name = index->names.at(i);
        const QString upper = name.toUpper();
        if (!index->byName.contains(upper))
            index->byName.insert(upper, i);
        if (!index->byName.contains(name))
            index->byName.insert(name, index->byName.value(upper));
    }
    return index;
}

namespace {
bool sameFieldNames(const QStringList &aNames, const QSqlRecord &aRecord)
{
    if (aNames.size() != aRecord.count())
        return false;
    for (int i = 0; i < aRecord.count(); ++i)
        if (aNames.at(i) != aRecord.fieldName(i))
            return false;
    return true;
}
} // namespace

// The index the text's last result left, when this result has the same fields (a schema change
// can give "SELECT *" others), or a new one kept for the next run.
void TQvxSQLQuery::indexFieldNames() const
{
    const TParsedStatement &parts = parsed();
    if (parts.fields && sameFieldNames(parts.fields->names, m_record)) {
        m_fields = parts.fields;
        return;
    }
    m_fields = buildFieldIndex(m_record);
    parts.fields = m_fields;
}

int TQvxSQLQuery::lookUpField(const QString &aField) const
{
    if (!m_fields)
        indexFieldNames();
    auto found = m_fields->byName.constFind(aField);
    if (found == m_fields->byName.constEnd() && isAscii(aField))
        found = m_fields->byName.constFind(aField.toUpper());
    if (found != m_fields->byName.constEnd())
        return found.value();
    const int index = m_record.indexOf(aField); // Qt looks field names up without regard to case
    if (index < 0)
        throw TDbError(TDbErrorKind::Conversion, QStringLiteral("The result has no field \"%1\".").arg(aField), {},
                       statement());
    return index;
}

int TQvxSQLQuery::fieldIndex(const QString &aField) const
{
    if (m_askedCursor < m_askedFields.size()) {
        const auto &[name, index] = m_askedFields[m_askedCursor];
        if (name == aField) {
            ++m_askedCursor;
            return index;
        }
        m_askedCursor = std::size_t(-1); // another order on this row: looked up by name
    }
    const int index = lookUpField(aField);
    // Up to the first row's count of fields: a reader that asks for more repeats itself.
    if (m_askedCursor == m_askedFields.size() && m_askedFields.size() < std::size_t(m_record.count()) + 8) {
        m_askedFields.emplace_back(aField, index);
        ++m_askedCursor;
    }
    return index;
}

QVariant TQvxSQLQuery::value(int aIndex) const
{
    if (!m_onRow)
        throw TDbError(TDbErrorKind::Usage, QStringLiteral("The query stands on no row."), {}, statement());
    return m_query->value(checkedIndex(aIndex));
}

QVariant TQvxSQLQuery::value(const QString &aField) const
{
    return value(fieldIndex(aField));
}

bool TQvxSQLQuery::isNull(const QString &aField) const
{
    return value(aField).isNull();
}

QString TQvxSQLQuery::asString(const QString &aField) const
{
    return TrimText(asRawString(aField));
}

QString TQvxSQLQuery::asString(int aIndex) const
{
    const QVariant v = value(aIndex);
    return v.isNull() ? QString() : TrimText(v.toString());
}

QString TQvxSQLQuery::asRawString(const QString &aField) const
{
    const QVariant v = value(aField);
    return v.isNull() ? QString() : v.toString();
}

namespace {
int variantToInt(const QVariant &aValue, bool &aOk)
{
    aOk = true;
    if (aValue.isNull())
        return 0;
    const qlonglong whole = aValue.toLongLong(&aOk);
    if (aOk)
        return int(whole);
    const double real = aValue.toDouble(&aOk);
    return aOk && std::isfinite(real) ? int(std::llround(real)) : 0;
}
} // namespace

int TQvxSQLQuery::asInteger(int aIndex) const
{
    bool ok = false;
    const int result = variantToInt(value(aIndex), ok);
    if (!ok)
        throw TDbError(TDbErrorKind::Conversion,
                       QStringLiteral("\"%1\" is not an integer.").arg(value(aIndex).toString()), {}, statement());
    return result;
}

int TQvxSQLQuery::asInteger(const QString &aField) const
{
    return asInteger(fieldIndex(aField));
}

double TQvxSQLQuery::asFloat(const QString &aField) const
{
    const QVariant v = value(aField);
    if (v.isNull())
        return 0;
    bool ok = false;
    const double result = v.toDouble(&ok);
    if (!ok)
        throw TDbError(TDbErrorKind::Conversion, QStringLiteral("\"%1\" is not a number.").arg(v.toString()), {},
                       statement());
    return result;
}

bool TQvxSQLQuery::asBool(const QString &aField) const
{
    const QVariant v = value(aField);
    return !v.isNull() && v.toBool();
}

QDateTime TQvxSQLQuery::asDateTime(const QString &aField) const
{
    return TSqlDialect::dateTimeFromValue(value(aField));
}

QByteArray TQvxSQLQuery::asBytes(const QString &aField) const
{
    return value(aField).toByteArray();
}

void TQvxSQLQuery::declareColumnNames(const QStringList &aNames)
{
    for (const QString &name : aNames)
        declaredNames().insert(name.toLower(), name);
}
