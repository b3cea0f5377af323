#pragma once
// The audit stamp of a row (inserted and updated date and user), the base of every record
// class, and the id of the logged-on user that audit columns and status signatures receive.
#include <QDateTime>
#include <QString>

// Written into audit columns until a logon sets the real user id.
inline const QString kPlaceholderDbUserId = QStringLiteral("QUILLON");
// The logged-on user's id; the application state sets it at logon.
extern QString CurrentDbUserId;

class TDbModify
{
public:
    QDateTime INSERTED_DATE; // invalid while unknown (a NULL column)
    QString INSERTED_BY;
    QDateTime UPDATED_DATE;
    QString UPDATED_BY;

    void Assign(const TDbModify &aModify) { *this = aModify; }
    void CopyData(TDbModify &aModify) const { aModify = *this; }
    // Stamps a new row as inserted, a known one as updated, by CurrentDbUserId now.
    void SetData();
    QString GetInsertedDateAsStr() const;
    QString GetUpdatedDateAsStr() const;
    // "Created date ... by ...." and, once updated, "Updated date ... by ....".
    QString GetAsText() const;
};

class TBaseDbObject
{
public:
    virtual ~TBaseDbObject() = default;
    TDbModify Modify;
};
