/*
 * Turns NODE rows into TNode objects and back, and answers questions about stored nodes by key,
 * name or position. Save writes a new row inside a transaction, while the lookups run directly on
 * the connection they are given. Whole nodes are read through GetNodeFromDb, which hands the
 * current row to ReadNode; the search by position finds a key first and then goes the same way.
 * Names are trimmed both when stored and when looked up, so the two sides agree.
 */
#include "Node.h"

#include "AssertionError.h"
#include "DbModify.h"
#include "DbTransaction.h"
#include "NaturalKey.h"
#include "ObjectError.h"
#include "ObjectSql.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <cmath>

namespace {
// "Less than 0.01 m" taken strictly: a point 0.01 m away does not count, whatever the binary
// rounding of its coordinates.
constexpr double kSamePositionTolerance = 0.01 - 1e-9;

// Reads the current row without moving the query, so the caller must have opened it and ruled out
// eof. The columns are fetched by name, which is why the statement has to select all of them. The
// editing fields keep their defaults.
std::unique_ptr<TNode> ReadNode(const TQvxSQLQuery &aQuery)
{
    auto node = std::make_unique<TNode>();
    node->node_seq_no = aQuery.asInteger(QStringLiteral("NODE_SEQ_NO"));
    node->node_no = aQuery.asString(QStringLiteral("NODE_NO"));
    node->description = aQuery.asString(QStringLiteral("DESCRIPTION"));
    node->location_code = aQuery.asString(QStringLiteral("LOCATION_CODE"));
    node->x = aQuery.asFloat(QStringLiteral("X"));
    node->y = aQuery.asFloat(QStringLiteral("Y"));
    node->z = aQuery.asFloat(QStringLiteral("Z"));
    node->inserted_date = aQuery.asDateTime(QStringLiteral("INSERTED_DATE"));
    node->inserted_by = aQuery.asString(QStringLiteral("INSERTED_BY"));
    node->updated_date = aQuery.asDateTime(QStringLiteral("UPDATED_DATE"));
    node->updated_by = aQuery.asString(QStringLiteral("UPDATED_BY"));
    return node;
}

bool Exists(const QSqlDatabase &aCon, const QString &aSql, int aKey)
{
    return TQvxSQLQuery::GetInt(aCon, aSql, aKey) > 0;
}

// The lines are joined by CR LF with none after the last, so the result can be shown as it is.
QString CoordinateLines(const QString &aHeading, double aX, double aY, double aZ)
{
    const auto line = [](const char *aAxis, double aValue) {
        return QLatin1String(aAxis) + FormatFloatPattern(aValue, QStringLiteral(",0.00"));
    };
    return QStringList{aHeading, line("X: ", aX), line("Y: ", aY), line("Z: ", aZ)}.join(QStringLiteral("\r\n"));
}
} // namespace

void TNode::Save(const QSqlDatabase &aCon)
{
    // Tested before the transaction opens; a name of blanks alone counts as empty.
    if (TrimText(node_no).isEmpty())
        throw TObjectError(QStringLiteral("A node needs a name."));
    // The check and the insert in one transaction: SQLite's writers then take turns.
    TDbTransaction::run(aCon, [&] {
        if (TNaturalKey::Node().Taken(aCon, node_no))
            throw TObjectError(NameUsedMessage(node_no));
        TQvxSQLQuery query(aCon);
        // The dialect's expression for the current time goes in as SQL text through %1, since a
        // bound value would not be evaluated. Both dates use it, and the single pUSER value fills
        // both user columns.
        query.setSql(QStringLiteral("INSERT INTO NODE (NODE_NO, DESCRIPTION, LOCATION_CODE, X, Y, Z, INSERTED_DATE, "
                                    "UPDATED_DATE, INSERTED_BY, UPDATED_BY) VALUES (:NODE_NO, :DESCRIPTION, "
                                    ":LOCATION_CODE, :X, :Y, :Z, %1, %1, :pUSER, :pUSER)")
                         .arg(query.dialect().now()));
        query.setStringParam(QStringLiteral("NODE_NO"), TrimText(node_no));
        query.SetStringParamWNull(QStringLiteral("DESCRIPTION"), description);
        query.SetStringParamWNull(QStringLiteral("LOCATION_CODE"), location_code);
        query.setFloatParam(QStringLiteral("X"), x);
        query.setFloatParam(QStringLiteral("Y"), y);
        query.setFloatParam(QStringLiteral("Z"), z);
        query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        // The insert runs with the same message as the check above, so a name clash that shows
        // only here reads the same to the user. The key is assigned only once the insert has
        // returned it; if it throws, node_seq_no keeps its former value.
        RefuseDuplicate(NameUsedMessage(node_no),
                        [&] { node_seq_no = int(query.execInsertReturning(QStringLiteral("NODE_SEQ_NO"))); });
    });
}

QString TNode::NameUsedMessage(const QString &aName)
{
    return QStringLiteral("The node name: %1 already exists in the database").arg(TrimText(aName));
}

// The key, dates and users are left out, so an unsaved copy can equal a stored node. Texts compare
// case-sensitively: "P1" and "p1" differ here.
bool TNode::EqualTo(const TNode &aNode) const
{
    constexpr double kTolerance = 0.0001;
    return node_no == aNode.node_no && description == aNode.description && location_code == aNode.location_code
           && std::fabs(x - aNode.x) <= kTolerance && std::fabs(y - aNode.y) <= kTolerance
           && std::fabs(z - aNode.z) <= kTolerance;
}

std::unique_ptr<TNode> TNode_Utils::GetNodeFromDb(const QSqlDatabase &aCon, int aSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM NODE WHERE NODE_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aSeqNo);
    query.open();
    if (query.eof())
        throw TAssertionError(QStringLiteral("No node found for given seq no?"));
    return ReadNode(query);
}

// The order by key makes the answer repeatable should several rows match: the lowest key wins.
int TNode_Utils::GetNodeSeqNo(const QSqlDatabase &aCon, const QString &aNode_no)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT NODE_SEQ_NO FROM NODE WHERE NODE_NO = :NODE_NO ORDER BY NODE_SEQ_NO"));
    query.setStringParam(QStringLiteral("NODE_NO"), TrimText(aNode_no));
    query.open();
    return query.eof() ? -1 : query.asInteger(0);
}

bool TNode_Utils::DoesNodeExistInDb(const QSqlDatabase &aCon, const QString &aNode_no)
{
    return GetNodeSeqNo(aCon, aNode_no) != -1;
}

// The cables are counted only when no node connection refers to the node.
bool TNode_Utils::IsNodeused(const QSqlDatabase &aCon, int aNode_Seq_No)
{
    return Exists(aCon, QStringLiteral("SELECT count(*) FROM NODE_CONNECTION WHERE NCO_FROM_NODE_SEQ_NO = :KEY "
                                       "OR NCO_TO_NODE_SEQ_NO = :KEY"), aNode_Seq_No)
           || Exists(aCon, QStringLiteral("SELECT count(*) FROM CABLE WHERE FROM_NODE_SEQ_NO = :KEY "
                                          "OR TO_NODE_SEQ_NO = :KEY"), aNode_Seq_No);
}

bool TNode_Utils::DeleteNode(const QSqlDatabase &aCon, int aNode_Seq_No)
{
    return DeleteByKey(aCon, QStringLiteral("NODE"), QStringLiteral("NODE_SEQ_NO"), aNode_Seq_No);
}

QString TNode_Utils::GetLocationForNode(const QSqlDatabase &aCon, int aNode_Seq_No)
{
    return TrimText(TQvxSQLQuery::GetString(aCon, QStringLiteral("SELECT LOCATION_CODE FROM NODE WHERE NODE_SEQ_NO = :KEY"),
                                            aNode_Seq_No));
}

// The join without a link between A and B gives one row when both keys exist and none otherwise.
// Differences of 3, 4 and 0 give 5. A result of 0 can also mean two nodes at one position, or the
// same key twice.
float TNode_Utils::GetDistanceBetweenNodes(const QSqlDatabase &aCon, int aNode_Seq_No1, int aNode_Seq_No2)
{
    // Computed here: not every SQLite build has a square root.
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT A.X - B.X AS DX, A.Y - B.Y AS DY, A.Z - B.Z AS DZ FROM NODE A, NODE B "
                                "WHERE A.NODE_SEQ_NO = :FIRST AND B.NODE_SEQ_NO = :SECOND"));
    query.setIntParam(QStringLiteral("FIRST"), aNode_Seq_No1);
    query.setIntParam(QStringLiteral("SECOND"), aNode_Seq_No2);
    query.open();
    if (query.eof())
        return 0;
    const double dx = query.asFloat(QStringLiteral("DX"));
    const double dy = query.asFloat(QStringLiteral("DY"));
    const double dz = query.asFloat(QStringLiteral("DZ"));
    return float(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// Differences keep their sign: X of 2 for the first node and 5 for the second gives 3, and
// swapping the keys gives -3. A key that is looked up and not found raises GetNodeFromDb's error.
QString TNode_Utils::GetLabelPositionForNode(const QSqlDatabase &aCon, int aNode_Seq_No_1, int aNode_Seq_No_2)
{
    const std::unique_ptr<TNode> first = GetNodeFromDb(aCon, aNode_Seq_No_1);
    if (aNode_Seq_No_2 < 0)
        return CoordinateLines(QStringLiteral("Position:"), first->x, first->y, first->z);
    const std::unique_ptr<TNode> second = GetNodeFromDb(aCon, aNode_Seq_No_2);
    return CoordinateLines(QStringLiteral("Dif:"), second->x - first->x, second->y - first->y, second->z - first->z);
}

// Each axis is tested by itself, so the match is a box and not a sphere: a node off by 0.009 on
// all three axes is found, though it lies about 0.0156 away.
std::unique_ptr<TNode> TNode_Utils::GetNodeByCoords(const QSqlDatabase &aCon, int aNotSeqNo, double x, double y, double z)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT NODE_SEQ_NO FROM NODE WHERE abs(X - :X) < :TOLERANCE AND abs(Y - :Y) < :TOLERANCE "
                                "AND abs(Z - :Z) < :TOLERANCE AND NODE_SEQ_NO <> :NOT_KEY ORDER BY NODE_SEQ_NO"));
    query.setFloatParam(QStringLiteral("X"), x);
    query.setFloatParam(QStringLiteral("Y"), y);
    query.setFloatParam(QStringLiteral("Z"), z);
    query.setFloatParam(QStringLiteral("TOLERANCE"), kSamePositionTolerance);
    // A key of 0 or less is bound as 0, which excludes no node with a positive key, so one
    // statement serves both cases.
    query.setIntParam(QStringLiteral("NOT_KEY"), aNotSeqNo > 0 ? aNotSeqNo : 0);
    query.open();
    if (query.eof())
        return nullptr;
    return GetNodeFromDb(aCon, query.asInteger(0));
}
