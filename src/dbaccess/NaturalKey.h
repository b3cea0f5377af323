#pragma once
// The one rule by which a name or code that must be unique (cable, equipment tag, node, node
// connection, segregation, cableway type, code-table code) is compared on every save path: letter
// case folded for every letter, not only A-Z, and blanks at the ends ignored. The unique index
// beside it decides on PostgreSQL (citext folds every letter); SQLite's NOCASE folds A-Z only,
// so there a name with other letters is also compared here.
#include <QSqlDatabase>
#include <QString>

class TNaturalKey
{
public:
    // aKeyColumn: the table's own key, which lets a row keep its own name; empty when the name
    // is the key. aScope: a fixed condition on the rows that hold the names, empty for all.
    TNaturalKey(QString aTable, QString aColumn, QString aKeyColumn = QString(), QString aScope = QString());

    // The stored spelling of aName in a row other than aExceptKey (0: any row); empty when free.
    QString Holder(const QSqlDatabase &aCon, const QString &aName, qint64 aExceptKey = 0) const;
    bool Taken(const QSqlDatabase &aCon, const QString &aName, qint64 aExceptKey = 0) const
    {
        return !Holder(aCon, aName, aExceptKey).isEmpty();
    }

    static bool Same(const QString &aOne, const QString &aOther);

    // The keys of the program.
    static const TNaturalKey &Cable();
    static const TNaturalKey &Tag();
    static const TNaturalKey &Node();
    static const TNaturalKey &NodeConnection();
    // Cables and equipment share one name space: a name either of them holds, other than the
    // cable aExceptCable or the equipment aExceptTag.
    static bool TagNameTaken(const QSqlDatabase &aCon, const QString &aName, qint64 aExceptCable = 0, qint64 aExceptTag = 0);

private:
    QString exceptCondition(qint64 aExceptKey) const;

    QString m_table;
    QString m_column;
    QString m_keyColumn;
    QString m_scope;
};
