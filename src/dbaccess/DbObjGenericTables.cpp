// The older generic operations of TDbObj on any table by name, and a few fixed-purpose writes.
// Table and column names must be plain identifiers of the project's tables (anything else is
// refused before a row is written); values are bound, and a "#" value may only be NULL, a
// number or GETDATE(), which becomes the engine's current time.
#include "DbObj.h"

#include "DbCableTypeTable.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "NaturalKey.h"
#include "StringUtils.h"
#include "UserInterface.h"

#include <QRegularExpression>

namespace {
// Names cannot be bound as parameters and are put into the statement text, so each must pass here
// first. NODE_NO passes; "NODE X", "dbo.NODE" and an empty name raise.
void requireIdentifier(const QString &aName)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(aName).hasMatch())
        throw TDbError(TDbErrorKind::Usage, QStringLiteral("\"%1\" is not a table or column name.").arg(aName));
}

// A match anywhere in the name is enough, so NODE_SEQ_NO and TAG_SEQ_NO are both keys. The answer
// decides which values are skipped and whether a key is bound as a number.
bool isKeyColumn(const QString &aColumn)
{
    return aColumn.contains(QLatin1String("SEQ_NO"), Qt::CaseInsensitive);
}

// The statement text of a "#" value; raises for anything but NULL, a number and GETDATE().
QString expressionOf(const QString &aValue, const TSqlDialect &aDialect)
{
    // The "#" is cut off and blanks and case do not matter: "# null" gives NULL.
    const QString expression = TrimText(aValue.mid(1)).toUpper();
    if (expression == QLatin1String("NULL"))
        return expression;
    if (expression == QLatin1String("GETDATE()"))
        return aDialect.now();
    // The number is written anew from its parsed value, so none of the caller's text reaches the
    // statement. Seventeen digits bring back the same double: "#0.1" becomes 0.10000000000000001.
    if (ParseNumber(expression))
        return QString::number(*ParseNumber(expression), 'g', 17);
    throw TDbError(TDbErrorKind::Usage, QStringLiteral("\"%1\" is neither NULL, a number nor GETDATE().").arg(aValue));
}

// One column of an INSERT or UPDATE. valueSql goes into the statement, either as an expression or
// as ":" and the name in param; text is what is bound to that name.
struct TAssignment {
    QString column;
    QString valueSql;
    QString param; // empty for an expression
    QString text;
};

// One assignment per column from aValues, starting at aFirst; text values upper-cased.
QList<TAssignment> assignmentsOf(const QString &aTable, const QStringList &aColumns, const QStringList &aValues,
                                 int aFirst, const TSqlDialect &aDialect)
{
    // Too few values raise before any statement is built, while surplus ones at the end are
    // ignored. With aFirst 1 and 3 columns, 4 values are enough and 3 are not.
    if (aValues.size() - aFirst < aColumns.size())
        throw TDbError(TDbErrorKind::Usage, QStringLiteral("%1 values for the %2 columns of %3.")
                                                .arg(aValues.size() - aFirst).arg(aColumns.size()).arg(aTable));
    QList<TAssignment> assignments;
    for (int i = 0; i < aColumns.size(); ++i) {
        // Parameters are numbered by column position, and an expression uses up its number too.
        // Columns NODE_NO and X with the values "a1" and "#5" give :pV0 bound to "A1" and the
        // plain text 5. The names cannot clash with :pKEY.
        const QString &value = aValues.at(aFirst + i);
        if (value.startsWith(QLatin1Char('#')))
            assignments.append({aColumns.at(i), expressionOf(value, aDialect), {}, {}});
        else
            assignments.append({aColumns.at(i), QStringLiteral(":pV%1").arg(i), QStringLiteral("pV%1").arg(i), value.toUpper()});
    }
    return assignments;
}

void bindAssignments(TQvxSQLQuery &aQuery, const QList<TAssignment> &aAssignments)
{
    // Expressions have no placeholder in the statement, so there is nothing to bind for them. The
    // statement must already be set.
    for (const TAssignment &assignment : aAssignments)
        if (!assignment.param.isEmpty())
            aQuery.setStringParam(assignment.param, assignment.text);
}

void bindKey(TQvxSQLQuery &aQuery, const QString &aColumn, const QString &aValue, bool aAsString);

// aStatement followed by "WHERE column = :pKEY", the key bound as a text or a number.
void setKeyStatement(TQvxSQLQuery &aQuery, const QString &aStatement, const QString &aColumn, const QString &aValue,
                     bool aAsString)
{
    // aStatement and aColumn are used as they come; callers pass the column through CheckedColumn,
    // which also tests the table name.
    aQuery.setSql(QStringLiteral("%1 WHERE %2 = :pKEY").arg(aStatement, aColumn));
    bindKey(aQuery, aColumn, aValue, aAsString);
}

void bindKey(TQvxSQLQuery &aQuery, const QString &aColumn, const QString &aValue, bool aAsString)
{
    // A text key is bound as given, whereas column values are upper-cased.
    if (aAsString) {
        aQuery.setStringParam(QStringLiteral("pKEY"), aValue);
        return;
    }
    const auto number = ParseNumber(aValue);
    if (!number)
        throw TDbError(TDbErrorKind::Usage, QStringLiteral("\"%1\" is not a number for %2.").arg(aValue, aColumn));
    // A whole number is bound as an integer and others as a floating-point value: "12" as 12,
    // "12.5" as 12.5.
    if (*number == double(qint64(*number)))
        aQuery.setIntParam(QStringLiteral("pKEY"), qint64(*number));
    else
        aQuery.setFloatParam(QStringLiteral("pKEY"), *number);
}
// Shared by NodeInsert and NodeUpdate, whose statements must both name these five parameters.
void bindNode(TQvxSQLQuery &aQuery, const QString &aNodeNo, const QString &aDescription, int aX, int aY, int aZ)
{
    aQuery.setStringParam(QStringLiteral("NODE_NO"), aNodeNo);
    aQuery.setStringParam(QStringLiteral("DESCRIPTION"), aDescription);
    aQuery.setIntParam(QStringLiteral("X"), aX);
    aQuery.setIntParam(QStringLiteral("Y"), aY);
    aQuery.setIntParam(QStringLiteral("Z"), aZ);
}
} // namespace

bool TDbObj::Run_SqlCommand(const QString &ASql)
{
    // Cleared first, so that a message found afterwards belongs to this call. An empty statement
    // counts as done.
    DbErrorString.clear();
    if (ASql.isEmpty())
        return true;
    try {
        TQvxSQLQuery query(m_con);
        query.setSql(ASql);
        // The insert parameter is looked for first; a statement that names both dates takes this
        // branch only.
        if (ASql.contains(QLatin1String(":pINSERTED_DATE"), Qt::CaseInsensitive))
            SetAuditParams(query, QStringLiteral("pINSERTED_DATE"));
        else if (ASql.contains(QLatin1String(":pUPDATED_DATE"), Qt::CaseInsensitive))
            SetAuditParams(query, QStringLiteral("pUPDATED_DATE"));
        query.exec();
        return true;
    } catch (const TDbError &error) {
        DbErrorString = error.message();
        return false;
    }
}

QStringList TDbObj::TableColumns(const QString &TableName) const
{
    requireIdentifier(TableName);
    TQvxSQLQuery query(m_con);
    // The condition is never true, so no row is read, but the result still describes its fields.
    // The columns are asked for anew on each call.
    query.setSql(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(TableName));
    query.open();
    QStringList columns;
    for (int i = 0; i < query.fieldCount(); ++i)
        columns << query.fieldName(i);
    return columns;
}

QString TDbObj::CheckedColumn(const QString &TableName, const QString &Column) const
{
    requireIdentifier(Column);
    // Answers the table's own spelling, so "node_no" comes back as "NODE_NO". TableColumns tests
    // the table name on the way, which is why callers may put it into their statements afterwards.
    for (const QString &column : TableColumns(TableName))
        if (column.compare(Column, Qt::CaseInsensitive) == 0)
            return column;
    throw TDbError(TDbErrorKind::Usage, QStringLiteral("The table %1 has no column %2.").arg(TableName, Column));
}

bool TDbObj::RecordExist(const QString &TableName, const QString &Column, const QString &Value, bool AsString) const
{
    TQvxSQLQuery query(m_con);
    // The arguments are complete before setKeyStatement starts, so the names are checked before
    // the statement is put together.
    setKeyStatement(query, QStringLiteral("SELECT * FROM ") + TableName, CheckedColumn(TableName, Column), Value, AsString);
    query.open();
    return !query.eof();
}

bool TDbObj::RecordDelete(const QString &TableName, const QString &Column, const QString &Value, bool AsString) const
{
    TQvxSQLQuery query(m_con);
    setKeyStatement(query, QStringLiteral("DELETE FROM ") + TableName, CheckedColumn(TableName, Column), Value, AsString);
    // Deletes every row with this value, which may be several when the column is not unique. True
    // also comes back when no row matched.
    query.exec();
    return true;
}

bool TDbObj::RecordInsert(const QString &TableName, const QStringList &Values) const
{
    // The first value belongs to the first column left: for NODE, with its key NODE_SEQ_NO in
    // front, Values starts with the column after it.
    QStringList columns = TableColumns(TableName);
    // An identity key in front is the engine's to number; CABLE's first column is its own.
    if (!columns.isEmpty() && isKeyColumn(columns.first()) && TableName.compare(QLatin1String("CABLE"), Qt::CaseInsensitive) != 0)
        columns.removeFirst();
    const QList<TAssignment> assignments = assignmentsOf(TableName, columns, Values, 0, dialect());
    QStringList names;
    QStringList values;
    // Both lists grow together, so each name and its value keep the same place in the statement.
    for (const TAssignment &assignment : assignments) {
        names << assignment.column;
        values << assignment.valueSql;
    }
    TQvxSQLQuery query(m_con);
    query.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(TableName, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    bindAssignments(query, assignments);
    query.exec();
    return true;
}

bool TDbObj::RecordUpdate(const QString &TableName, const QStringList &Values, const QString &Column,
                          const QString &Value) const
{
    const QString keyColumn = CheckedColumn(TableName, Column);
    // The first column is never written, whichever column selects the rows, and this holds for
    // CABLE too.
    const QStringList columns = TableColumns(TableName).mid(1);
    // With a key column Values holds only what is written, so entry 0 goes to the table's second
    // column. With any other column entry 0 is skipped and entry 1 goes there.
    const int first = isKeyColumn(keyColumn) ? 0 : 1;
    const QList<TAssignment> assignments = assignmentsOf(TableName, columns, Values, first, dialect());
    QStringList sets;
    for (const TAssignment &assignment : assignments)
        sets << assignment.column + QStringLiteral(" = ") + assignment.valueSql;
    TQvxSQLQuery query(m_con);
    // Sets the statement and binds the key, as a number for a key column and as a text otherwise;
    // the column values can be bound only after that.
    setKeyStatement(query, QStringLiteral("UPDATE %1 SET %2").arg(TableName, sets.join(QStringLiteral(", "))), keyColumn,
                    Value, !isKeyColumn(keyColumn));
    bindAssignments(query, assignments);
    query.exec();
    return true;
}

int TDbObj::NodeExist(const QString &NodeNo) const
{
    // Several nodes may share a number; the order makes the answer the lowest key among them.
    TQvxSQLQuery query(m_con);
    query.setSql(QStringLiteral("SELECT NODE_SEQ_NO FROM NODE WHERE NODE_NO = :NODE_NO ORDER BY NODE_SEQ_NO"));
    query.setStringParam(QStringLiteral("NODE_NO"), NodeNo);
    query.open();
    return query.eof() ? -1 : query.asInteger(0);
}

int TDbObj::NodeInsert(const QString &NodeNo, const QString &Description, int X, int Y, int Z) const
{
    const int existing = NodeExist(NodeNo);
    // Either test refuses the number. When only the second one does, no key was found and the
    // answer is -1, the same as for no node.
    if (existing != -1 || TNaturalKey::Node().Taken(m_con, NodeNo)) {
        ErrorDlg(QStringLiteral("Node ") + NodeNo.toUpper() + QStringLiteral(" already exist"));
        return existing;
    }
    TQvxSQLQuery query(m_con);
    query.setSql(QStringLiteral("INSERT INTO NODE (NODE_NO, DESCRIPTION, X, Y, Z) VALUES (:NODE_NO, :DESCRIPTION, :X, :Y, :Z)"));
    bindNode(query, NodeNo, Description, X, Y, Z);
    query.exec();
    // The INSERT does not report the new key, so it is read back by the number.
    return NodeExist(NodeNo);
}

bool TDbObj::NodeUpdate(int NodeSeqNo, const QString &NodeNo, const QString &Description, int X, int Y, int Z) const
{
    // The node's own key goes along with the question. A refusal comes before anything is written.
    if (TNaturalKey::Node().Taken(m_con, NodeNo, NodeSeqNo)) {
        ErrorDlg(QStringLiteral("Node ") + NodeNo.toUpper() + QStringLiteral(" already exist"));
        return false;
    }
    TQvxSQLQuery query(m_con);
    query.setSql(QStringLiteral("UPDATE NODE SET NODE_NO = :NODE_NO, DESCRIPTION = :DESCRIPTION, X = :X, Y = :Y, Z = :Z "
                                "WHERE NODE_SEQ_NO = :KEY"));
    bindNode(query, NodeNo, Description, X, Y, Z);
    query.setIntParam(QStringLiteral("KEY"), NodeSeqNo);
    // True means that the statement ran, also when no node has this key.
    query.exec();
    return true;
}

int TDbObj::SetInsertUpdateData(const QString &AType, const QString &ATable) const
{
    try {
        // Stands inside the try, so a bad table name is logged and answered with -2 like a failed
        // statement, not raised.
        requireIdentifier(ATable);
        TQvxSQLQuery query(m_con);
        // The comparison is exact: every other AType, a small "i" included, takes the update
        // branch. %2 stands twice in the insert text and both places get the same expression.
        if (AType == QLatin1String("I"))
            query.setSql(QStringLiteral("UPDATE %1 SET INSERTED_DATE = %2, UPDATED_DATE = %2, INSERTED_BY = :pUSER, "
                                        "UPDATED_BY = :pUSER WHERE INSERTED_BY IS NULL")
                             .arg(ATable, dialect().now()));
        else
            query.setSql(QStringLiteral("UPDATE %1 SET UPDATED_DATE = %2, UPDATED_BY = :pUSER WHERE UPDATED_BY IS NULL")
                             .arg(ATable, dialect().now()));
        query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query.exec();
        return 0;
    } catch (const TDbError &error) {
        LogDbError(error.message());
        return -2;
    }
}

int TDbObj::CableRouteAdd(int ATagSeqNo, int ASegSeqNo, int AOrder) const
{
    try {
        TQvxSQLQuery query(m_con);
        // arg fills every %1, so both dates get the same expression of the engine's time, and one
        // bound user serves both names. AOrder is taken as given; the rows already in the route
        // are not looked at or renumbered.
        query.setSql(QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO, INSERTED_DATE, INSERTED_BY, "
                                    "UPDATED_DATE, UPDATED_BY) VALUES (:CABLE, :SEGMENT, :ORDER_NO, %1, :pUSER, %1, :pUSER)")
                         .arg(dialect().now()));
        query.SetIntParamWNull(QStringLiteral("CABLE"), ATagSeqNo);
        query.SetIntParamWNull(QStringLiteral("SEGMENT"), ASegSeqNo);
        query.SetIntParamWNull(QStringLiteral("ORDER_NO"), AOrder);
        query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query.exec();
        return 0;
    } catch (const TDbError &error) {
        LogDbError(QStringLiteral("Add : ") + error.message());
        return -2;
    }
}

bool TDbObj::CableSpec_Type_wire_Delete(const QString &ACableSpecCode)
{
    const TDbCableTypeTable &types = Table<TDbCableTypeTable>();
    const TObjList<TDbCableType> specTypes = types.LoadTableBySpec(ACableSpecCode);
    // A specification without types, an unknown one included, answers false, as nothing was
    // deleted.
    if (specTypes.empty())
        return false;
    // All types are tested before the first is deleted, so one type in use stops the whole request
    // without a write.
    for (const auto &type : specTypes)
        if (types.Used(type->CABLE_TYPE))
            return false;
    // All of the specification's types or none.
    try {
        TDbTransaction transaction(m_con);
        for (const auto &type : specTypes)
            if (!types.Delete(type->CABLE_TYPE))
                throw TDbError(TDbErrorKind::Statement, QStringLiteral("The cable type %1 was not deleted.").arg(type->CABLE_TYPE));
        transaction.commit();
        return true;
    } catch (const TDbError &) {
        return false;
    }
}

void TDbObj::CutField(QString &ARow, QString &AField)
{
    // Both arguments are changed, so repeated calls walk through a row: "A1#Room" gives the field
    // "A1" and leaves "Room".
    ExtractQuotedField(ARow, AField);
}
