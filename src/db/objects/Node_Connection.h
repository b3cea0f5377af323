#pragma once
// A node connection: the named straight run between two nodes along which cableways run. Its
// class operations find connections by key, name (without regard to case) or end nodes, save
// them and delete them with their cableways and segments.
#include "DbModify.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TQvxSQLQuery;

class TNode_Connection
{
public:
    int NCO_SEQ_NO = 0;
    int NCO_FROM_NODE_SEQ_NO = 0;
    int NCO_TO_NODE_SEQ_NO = 0;
    QString NCO_NAME;
    QString NCO_DESCRIPTION;
    QDateTime NCO_INSERTED_DATE;
    QString NCO_INSERTED_BY;
    QDateTime NCO_UPDATED_DATE;
    QString NCO_UPDATED_BY;
};

class TNode_ConnectionUtils
{
public:
    static std::unique_ptr<TNode_Connection> GetData(const TQvxSQLQuery &aQuery);
    // nullptr unless exactly one row.
    static std::unique_ptr<TNode_Connection> Load(const QSqlDatabase &ACon, int ANCO_SEQ_NO);
    // Names match in capitals, the given one trimmed.
    static std::unique_ptr<TNode_Connection> GetByName(const QSqlDatabase &ACon, const QString &ANCO_NAME);
    // A connection other than aExceptKey holds the name by the rule of TNaturalKey.
    static bool NameExists(const QSqlDatabase &ACon, const QString &ANCO_NAME, int aExceptKey = 0);
    static int GetNCO_Seq_No_For(const QSqlDatabase &ACon, const QString &ANCO_Name);
    // Prefers the given direction; aSwitched when only the reverse exists; -1 when none.
    static int GetNCO_Seq_No_For(const QSqlDatabase &ACon, int ANCO_From_Node_Seq_No, int ANCO_To_Node_Seq_No,
                                 bool &aSwitched);
    // The name of another connection between the two nodes; empty when none.
    static QString GetNodeConnectionName(const QSqlDatabase &ACon, int aNCO_From_Node_Seq_No, int aNCO_To_Node_Seq_No,
                                         int aExcludeNCO_Seq_No, bool &aSwitched);
    static bool DoCableWaysExistsForNodeConnection(const QSqlDatabase &ACon, int ANCO_SEQ_NO);
    static int GetCableCountInNC(const QSqlDatabase &aCon, int aNCO_SEQ_NO);
    static void SaveNew(const QSqlDatabase &ACon, TNode_Connection &ANCO);
    // Nodes, name and description trimmed, and the update stamp as the object holds it.
    static void Update(const QSqlDatabase &ACon, const TNode_Connection &ANCO);
    // The same, only while the row still carries aLoaded (the stamp it was loaded with): a change
    // or delete by someone else since is refused, naming who and when. ANCO takes the new stamp.
    static void Update(const QSqlDatabase &ACon, TNode_Connection &ANCO, const TDbModify &aLoaded);
    // What every editor saves: the connection stamped now by the current user, only while the
    // row carries the stamp ANCO holds; ANCO then holds the new one.
    static void SaveChanges(const QSqlDatabase &ACon, TNode_Connection &ANCO);
    // The connection with its cableways and their segments, in one transaction; refused while
    // a cable runs through one of its segments.
    static void DeleteNodeConnection(const QSqlDatabase &ACon, int ANCO_SEQ_NO);
};
