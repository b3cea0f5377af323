#include "Node_Connection.h"

#include "DbModify.h"
#include "DbRowStamp.h"
#include "DbTransaction.h"
#include "NaturalKey.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

namespace {
// What the node-connection page says when the name is taken, also when the unique key refuses it.
QString nameUsedMessage(const QString &aName)
{
    return QStringLiteral("Cannot create or update Node connection\r\nA Connection with the name: %1 already exists")
        .arg(TrimText(aName));
}

const QString kSelect = QStringLiteral(
    "SELECT NCO_SEQ_NO, NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, NCO_DESCRIPTION, NCO_INSERTED_DATE, "
    "NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY FROM NODE_CONNECTION");
// The column's case-insensitive collation decides, as on the original server.
const QString kByName = QStringLiteral(" WHERE NCO_NAME = :NAME ORDER BY NCO_SEQ_NO");

int keyBetween(const QSqlDatabase &aCon, int aFrom, int aTo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT NCO_SEQ_NO FROM NODE_CONNECTION WHERE NCO_FROM_NODE_SEQ_NO = :F "
                                "AND NCO_TO_NODE_SEQ_NO = :T ORDER BY NCO_SEQ_NO"));
    query.setIntParam(QStringLiteral("F"), aFrom);
    query.setIntParam(QStringLiteral("T"), aTo);
    query.open();
    return query.eof() ? -1 : query.asInteger(0);
}

QString otherNameBetween(const QSqlDatabase &aCon, int aFrom, int aTo, int aExclude)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT NCO_NAME FROM NODE_CONNECTION WHERE NCO_FROM_NODE_SEQ_NO = :F "
                                "AND NCO_TO_NODE_SEQ_NO = :T AND NCO_SEQ_NO <> :X ORDER BY NCO_SEQ_NO"));
    query.setIntParam(QStringLiteral("F"), aFrom);
    query.setIntParam(QStringLiteral("T"), aTo);
    query.setIntParam(QStringLiteral("X"), aExclude);
    query.open();
    return query.eof() ? QString() : query.asString(0);
}

void bindConnection(TQvxSQLQuery &aQuery, const TNode_Connection &aNco, bool aTrim)
{
    aQuery.setIntParam(QStringLiteral("FROM_NODE"), aNco.NCO_FROM_NODE_SEQ_NO);
    aQuery.setIntParam(QStringLiteral("TO_NODE"), aNco.NCO_TO_NODE_SEQ_NO);
    aQuery.setStringParam(QStringLiteral("NAME"), aTrim ? TrimText(aNco.NCO_NAME) : aNco.NCO_NAME);
    aQuery.setStringParam(QStringLiteral("DESCRIPTION"), aTrim ? TrimText(aNco.NCO_DESCRIPTION) : aNco.NCO_DESCRIPTION);
}
} // namespace

std::unique_ptr<TNode_Connection> TNode_ConnectionUtils::GetData(const TQvxSQLQuery &aQuery)
{
    auto connection = std::make_unique<TNode_Connection>();
    connection->NCO_SEQ_NO = aQuery.asInteger(QStringLiteral("NCO_SEQ_NO"));
    connection->NCO_FROM_NODE_SEQ_NO = aQuery.asInteger(QStringLiteral("NCO_FROM_NODE_SEQ_NO"));
    connection->NCO_TO_NODE_SEQ_NO = aQuery.asInteger(QStringLiteral("NCO_TO_NODE_SEQ_NO"));
    connection->NCO_NAME = aQuery.asString(QStringLiteral("NCO_NAME"));
    connection->NCO_DESCRIPTION = aQuery.asString(QStringLiteral("NCO_DESCRIPTION"));
    connection->NCO_INSERTED_DATE = aQuery.asDateTime(QStringLiteral("NCO_INSERTED_DATE"));
    connection->NCO_INSERTED_BY = aQuery.asString(QStringLiteral("NCO_INSERTED_BY"));
    connection->NCO_UPDATED_DATE = aQuery.asDateTime(QStringLiteral("NCO_UPDATED_DATE"));
    connection->NCO_UPDATED_BY = aQuery.asString(QStringLiteral("NCO_UPDATED_BY"));
    return connection;
}

std::unique_ptr<TNode_Connection> TNode_ConnectionUtils::Load(const QSqlDatabase &ACon, int ANCO_SEQ_NO)
{
    TQvxSQLQuery query(ACon);
    query.setSql(kSelect + QStringLiteral(" WHERE NCO_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), ANCO_SEQ_NO);
    query.open();
    return query.eof() ? nullptr : GetData(query);
}

std::unique_ptr<TNode_Connection> TNode_ConnectionUtils::GetByName(const QSqlDatabase &ACon, const QString &ANCO_NAME)
{
    TQvxSQLQuery query(ACon);
    query.setSql(kSelect + kByName);
    query.setStringParam(QStringLiteral("NAME"), TrimText(ANCO_NAME));
    query.open();
    return query.eof() ? nullptr : GetData(query);
}

bool TNode_ConnectionUtils::NameExists(const QSqlDatabase &ACon, const QString &ANCO_NAME, int aExceptKey)
{
    return TNaturalKey::NodeConnection().Taken(ACon, ANCO_NAME, aExceptKey);
}

int TNode_ConnectionUtils::GetNCO_Seq_No_For(const QSqlDatabase &ACon, const QString &ANCO_Name)
{
    const std::unique_ptr<TNode_Connection> connection = GetByName(ACon, ANCO_Name);
    return connection ? connection->NCO_SEQ_NO : -1;
}

int TNode_ConnectionUtils::GetNCO_Seq_No_For(const QSqlDatabase &ACon, int ANCO_From_Node_Seq_No,
                                             int ANCO_To_Node_Seq_No, bool &aSwitched)
{
    aSwitched = false;
    const int forward = keyBetween(ACon, ANCO_From_Node_Seq_No, ANCO_To_Node_Seq_No);
    if (forward > 0)
        return forward;
    const int reverse = keyBetween(ACon, ANCO_To_Node_Seq_No, ANCO_From_Node_Seq_No);
    aSwitched = reverse > 0;
    return reverse;
}

QString TNode_ConnectionUtils::GetNodeConnectionName(const QSqlDatabase &ACon, int aNCO_From_Node_Seq_No,
                                                     int aNCO_To_Node_Seq_No, int aExcludeNCO_Seq_No, bool &aSwitched)
{
    aSwitched = false;
    const QString forward = otherNameBetween(ACon, aNCO_From_Node_Seq_No, aNCO_To_Node_Seq_No, aExcludeNCO_Seq_No);
    if (!forward.isEmpty())
        return forward;
    const QString reverse = otherNameBetween(ACon, aNCO_To_Node_Seq_No, aNCO_From_Node_Seq_No, aExcludeNCO_Seq_No);
    aSwitched = !reverse.isEmpty();
    return reverse;
}

bool TNode_ConnectionUtils::DoCableWaysExistsForNodeConnection(const QSqlDatabase &ACon, int ANCO_SEQ_NO)
{
    return TQvxSQLQuery::GetInt(ACon, QStringLiteral("SELECT count(*) FROM CABLEWAY WHERE CWY_NCO_SEQ_NO = :KEY"),
                                ANCO_SEQ_NO)
           > 0;
}

int TNode_ConnectionUtils::GetCableCountInNC(const QSqlDatabase &aCon, int aNCO_SEQ_NO)
{
    return TQvxSQLQuery::GetInt(aCon,
                                QStringLiteral("SELECT count(*) FROM CABLE_ROUTE R "
                                               "JOIN SEGMENT S ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO "
                                               "JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO "
                                               "WHERE CWY.CWY_NCO_SEQ_NO = :KEY"),
                                aNCO_SEQ_NO);
}

void TNode_ConnectionUtils::SaveNew(const QSqlDatabase &ACon, TNode_Connection &ANCO)
{
    TQvxSQLQuery query(ACon);
    query.setSql(QStringLiteral("INSERT INTO NODE_CONNECTION (NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, "
                                "NCO_DESCRIPTION, NCO_INSERTED_DATE, NCO_UPDATED_DATE, NCO_INSERTED_BY, NCO_UPDATED_BY) "
                                "VALUES (:FROM_NODE, :TO_NODE, :NAME, :DESCRIPTION, %1, %1, :pUSER, :pUSER)")
                     .arg(query.dialect().now()));
    bindConnection(query, ANCO, false);
    query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    // The check and the insert in one transaction: SQLite's writers then take turns.
    TDbTransaction::run(ACon, [&] {
        if (NameExists(ACon, ANCO.NCO_NAME))
            throw TObjectError(nameUsedMessage(ANCO.NCO_NAME));
        RefuseDuplicate(nameUsedMessage(ANCO.NCO_NAME),
                        [&] { ANCO.NCO_SEQ_NO = int(query.execInsertReturning(QStringLiteral("NCO_SEQ_NO"))); });
    });
}

namespace {
const QString kUpdate = QStringLiteral("UPDATE NODE_CONNECTION SET NCO_FROM_NODE_SEQ_NO = :FROM_NODE, "
                                       "NCO_TO_NODE_SEQ_NO = :TO_NODE, NCO_NAME = :NAME, NCO_DESCRIPTION = :DESCRIPTION, "
                                       "NCO_UPDATED_DATE = :UPDATED_DATE, NCO_UPDATED_BY = :UPDATED_BY WHERE NCO_SEQ_NO = :KEY");

void bindUpdate(TQvxSQLQuery &aQuery, const TNode_Connection &ANCO)
{
    bindConnection(aQuery, ANCO, true);
    aQuery.setDateTimeParam(QStringLiteral("UPDATED_DATE"), ANCO.NCO_UPDATED_DATE);
    aQuery.setStringParam(QStringLiteral("UPDATED_BY"), ANCO.NCO_UPDATED_BY);
    aQuery.setIntParam(QStringLiteral("KEY"), ANCO.NCO_SEQ_NO);
}
} // namespace

void TNode_ConnectionUtils::Update(const QSqlDatabase &ACon, const TNode_Connection &ANCO)
{
    TDbTransaction::run(ACon, [&] {
        if (NameExists(ACon, ANCO.NCO_NAME, ANCO.NCO_SEQ_NO))
            throw TObjectError(nameUsedMessage(ANCO.NCO_NAME));
        TQvxSQLQuery query(ACon);
        query.setSql(kUpdate);
        bindUpdate(query, ANCO);
        RefuseDuplicate(nameUsedMessage(ANCO.NCO_NAME), [&] { query.exec(); });
    });
}

void TNode_ConnectionUtils::Update(const QSqlDatabase &ACon, TNode_Connection &ANCO, const TDbModify &aLoaded)
{
    static const TDbRowStamp stamp(QStringLiteral("NODE_CONNECTION"), QStringLiteral("NCO_SEQ_NO"), QStringLiteral("NCO_"),
                                   QStringLiteral("node connection"));
    TDbModify written = aLoaded;
    TDbTransaction::run(ACon, [&] {
        if (NameExists(ACon, ANCO.NCO_NAME, ANCO.NCO_SEQ_NO))
            throw TObjectError(nameUsedMessage(ANCO.NCO_NAME));
        TQvxSQLQuery query(ACon);
        query.setSql(kUpdate);
        bindUpdate(query, ANCO);
        RefuseDuplicate(nameUsedMessage(ANCO.NCO_NAME), [&] { stamp.save(query, ANCO.NCO_SEQ_NO, &written); });
    });
    ANCO.NCO_UPDATED_DATE = written.UPDATED_DATE;
    ANCO.NCO_UPDATED_BY = written.UPDATED_BY;
}

void TNode_ConnectionUtils::SaveChanges(const QSqlDatabase &ACon, TNode_Connection &ANCO)
{
    const TDbModify loaded{ANCO.NCO_INSERTED_DATE, ANCO.NCO_INSERTED_BY, ANCO.NCO_UPDATED_DATE, ANCO.NCO_UPDATED_BY};
    TNode_Connection stamped = ANCO;
    stamped.NCO_UPDATED_DATE = QDateTime::currentDateTime();
    stamped.NCO_UPDATED_BY = CurrentDbUserId;
    Update(ACon, stamped, loaded);
    ANCO = stamped;
}

void TNode_ConnectionUtils::DeleteNodeConnection(const QSqlDatabase &ACon, int ANCO_SEQ_NO)
{
    const int routed = GetCableCountInNC(ACon, ANCO_SEQ_NO);
    if (routed > 0)
        throw TObjectError(QStringLiteral("The node connection cannot be deleted: %1 cable route(s) run through its "
                                          "segments.")
                               .arg(routed));
    TDbTransaction::run(ACon, [&] {
        for (const QString &sql : {QStringLiteral("DELETE FROM SEGMENT WHERE CWY_SEQ_NO IN "
                                                  "(SELECT CWY_SEQ_NO FROM CABLEWAY WHERE CWY_NCO_SEQ_NO = :KEY)"),
                                   QStringLiteral("DELETE FROM CABLEWAY WHERE CWY_NCO_SEQ_NO = :KEY"),
                                   QStringLiteral("DELETE FROM NODE_CONNECTION WHERE NCO_SEQ_NO = :KEY")}) {
            TQvxSQLQuery query(ACon);
            query.setSql(sql);
            query.setIntParam(QStringLiteral("KEY"), ANCO_SEQ_NO);
            query.exec();
        }
    });
}
