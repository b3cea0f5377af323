#include "DbUnit.h"

#include "UserAction.h"

#include "CableStatus.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"
#include "UserInterface.h"

#include <algorithm>

bool ShowDbErrors = true;

QString DoubleQuotes(const QString &aText)
{
    QString doubled;
    doubled.reserve(aText.size());
    for (const QChar c : aText) {
        doubled += c;
        if (c == QLatin1Char('\''))
            doubled += c;
    }
    return doubled;
}

QString TextLiteral(const QString &aText)
{
    return QLatin1Char('\'') + DoubleQuotes(aText) + QLatin1Char('\'');
}

QString QuotedOrNull(const QString &aText)
{
    return aText.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + aText + QLatin1Char('\'');
}

QString IntOrNull(int aValue)
{
    return aValue > 0 ? QString::number(aValue) : QStringLiteral("NULL");
}

QString FloatOrNull(bool aNullIfZero, double aValue)
{
    if (aNullIfZero && aValue == 0)
        return QStringLiteral("NULL");
    return FormatFloatPattern(aValue, QStringLiteral("0.###"));
}

void SetAuditParams(TQvxSQLQuery &aQuery, const QString &aDateParam)
{
    const QString userParam = aDateParam.compare(QLatin1String("pINSERTED_DATE"), Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("pINSERTED_BY")
                                  : QStringLiteral("pUPDATED_BY");
    aQuery.setDateTimeParam(aDateParam, QDateTime::currentDateTime());
    aQuery.setStringParam(userParam, CurrentDbUserId);
}

void ReadModify(const TQvxSQLQuery &aQuery, TDbModify &aModify)
{
    ReadModify(aQuery, aModify, QString());
}

void ReadModify(const TQvxSQLQuery &aQuery, TDbModify &aModify, const QString &aPrefix)
{
    aModify.INSERTED_DATE = aQuery.asDateTime(aPrefix + QStringLiteral("INSERTED_DATE"));
    aModify.INSERTED_BY = aQuery.asString(aPrefix + QStringLiteral("INSERTED_BY"));
    aModify.UPDATED_DATE = aQuery.asDateTime(aPrefix + QStringLiteral("UPDATED_DATE"));
    aModify.UPDATED_BY = aQuery.asString(aPrefix + QStringLiteral("UPDATED_BY"));
}

QString LikeEscape()
{
    return QStringLiteral(" ESCAPE '\\'");
}

QString LikeLiteral(const QString &aText)
{
    QString literal;
    literal.reserve(aText.size());
    for (const QChar c : aText) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            literal += QLatin1Char('\\');
        literal += c;
    }
    return literal;
}

QString KeyArrayText(const QList<int> &aKeys)
{
    QStringList texts;
    texts.reserve(aKeys.size());
    for (const int key : aKeys)
        texts << QString::number(key);
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString KeysInSelect(const TSqlDialect &aDialect)
{
    return aDialect.isPostgres()
               ? QStringLiteral("(SELECT CAST(value AS INTEGER) FROM json_array_elements_text(CAST(:KEYS AS json)))")
               : QStringLiteral("(SELECT value FROM json_each(:KEYS))");
}

QString KeysMatch(const TSqlDialect &aDialect)
{
    if (aDialect.isPostgres())
        return QStringLiteral("= ANY (ARRAY(SELECT CAST(value AS INTEGER) FROM json_array_elements_text(CAST(:KEYS AS json))))");
    return QStringLiteral("IN ") + KeysInSelect(aDialect);
}

QString KeysCondition(const QString &aColumn, const TSqlDialect &aDialect)
{
    return aColumn + QLatin1Char(' ') + KeysMatch(aDialect);
}

void RunOverKeys(const QSqlDatabase &aCon, const QString &aSql, const QString &aColumn, const QList<int> &aKeys)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QString(aSql).replace(QStringLiteral("%K"), KeysCondition(aColumn, query.dialect())));
    query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(aKeys));
    if (query.hasParam(QStringLiteral("pUSER")))
        query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    query.exec();
}

void AddSearchCondition(TQvxSQLQuery &aQuery, const QString &aColumn, const QString &aParam, const QString &aValue)
{
    if (aValue.isEmpty())
        return;
    const bool pattern = aValue.contains(QLatin1Char('%'));
    aQuery.add(pattern ? QStringLiteral("AND %1 LIKE :%2").arg(aColumn, aParam) + LikeEscape()
                       : QStringLiteral("AND %1 = :%2").arg(aColumn, aParam));
    if (pattern)
        aQuery.setPatternParam(aParam, aValue);
    else
        aQuery.setStringParam(aParam, aValue);
}

QStringList &DbErrorList()
{
    static QStringList errors;
    return errors;
}

void LogDbError(const QString &aMessage)
{
    DbErrorList() << aMessage;
    if (ShowDbErrors)
        TUserAction::ReportCaughtFailure(aMessage);
}

TDbErrorCapture::TDbErrorCapture()
    : m_wasShowing(ShowDbErrors)
    , m_start(DbErrorList().size())
{
    ShowDbErrors = false;
}

TDbErrorCapture::~TDbErrorCapture()
{
    ShowDbErrors = m_wasShowing;
}

QString TDbErrorCapture::Last(const QString &aFallback) const
{
    const QStringList &errors = DbErrorList();
    return errors.size() > m_start ? errors.constLast() : aFallback;
}

void SortStringsNatural(QStringList &aList)
{
    std::stable_sort(aList.begin(), aList.end(),
                     [](const QString &aA, const QString &aB) { return CompareNatural(aB, aA) == 1; });
}

QString StatusCodeToColumn(const QString &aCode)
{
    const int index = CableStatusIndexOf(aCode);
    return index == kUnknownCableStatus ? QString() : StatusSignatureColumn(index);
}
