#pragma once
// A node of the cable-way network (one NODE row: a junction, penetration or equipment position
// with a name and coordinates in metres) and its class operations: look up by key, name or
// position, test whether anything uses it, delete it, measure between two nodes.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TNode
{
public:
    int node_seq_no = 0;
    QString node_no;
    QString description;
    QString location_code;
    double x = 0;
    double y = 0;
    double z = 0;
    QDateTime inserted_date;
    QDateTime updated_date;
    QString inserted_by;
    QString updated_by;
    QDateTime editing_date;   // kept beside the cable record's; never read or written here
    QString editing_by;

    // Inserts the node as a new row (texts trimmed, stamped now by CurrentDbUserId) and takes
    // its key. Refuses an empty name and one another node has in any letter case.
    void Save(const QSqlDatabase &aCon);
    static QString NameUsedMessage(const QString &aName);
    // Name, description and location exactly, coordinates within 0.0001.
    bool EqualTo(const TNode &aNode) const;
};

class TNode_Utils
{
public:
    // Raises TAssertionError "No node found for given seq no?".
    static std::unique_ptr<TNode> GetNodeFromDb(const QSqlDatabase &aCon, int aSeqNo);
    // The key of the (first) node of the trimmed name; -1 when none.
    static int GetNodeSeqNo(const QSqlDatabase &aCon, const QString &aNode_no);
    static bool DoesNodeExistInDb(const QSqlDatabase &aCon, const QString &aNode_no);
    // A node connection, else a cable, starts or ends at the node.
    static bool IsNodeused(const QSqlDatabase &aCon, int aNode_Seq_No);
    // True when the row was deleted or did not exist, false when the server refused; nothing is
    // shown. Callers test IsNodeused first.
    static bool DeleteNode(const QSqlDatabase &aCon, int aNode_Seq_No);
    static QString GetLocationForNode(const QSqlDatabase &aCon, int aNode_Seq_No);
    // Straight distance in metres; 0 when either node is missing.
    static float GetDistanceBetweenNodes(const QSqlDatabase &aCon, int aNode_Seq_No1, int aNode_Seq_No2);
    // "Dif:" and the differences second minus first (a second key of 0 or more), otherwise
    // "Position:" and the first node's coordinates, as "X: ", "Y: ", "Z: " lines.
    static QString GetLabelPositionForNode(const QSqlDatabase &aCon, int aNode_Seq_No_1, int aNode_Seq_No_2);
    // The node of the lowest key lying within 0.01 m of the point in x, y and z, leaving out
    // aNotSeqNo when it is above 0; nullptr when none.
    static std::unique_ptr<TNode> GetNodeByCoords(const QSqlDatabase &aCon, int aNotSeqNo, double x, double y, double z);
};
