#pragma once
// A piece of equipment as one TAG row (category "PL" when none is given), its class operations
// (look up, load, update, delete with its documents, list the terminal connections), and the
// read-only row of that connection list.
#include "ObjList.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TTag
{
public:
    int TAG_SEQ_NO = 0;
    QString TAG_NO;
    QString TAG_CATEGORY;
    QString DESCRIPTION;
    QString TAG_TYPE;
    QString PROJECT_CODE;
    QString LOCATION_CODE;
    QString CONTRACTOR_CODE;
    QString SYSTEM_NO;
    QString DISCIPLINE_CODE;
    QString REMARK;
    QDateTime INSERTED_DATE;
    QString INSERTED_BY;
    QDateTime UPDATED_DATE;
    QString UPDATED_BY;
    QString OP_STATUS_HIST;

    // Inserts the tag (an empty category becomes "PL", also in the record; an empty system code
    // is NULL, other texts as they are) and reads the new key into TAG_SEQ_NO.
    void Save(const QSqlDatabase &aCon);
    // The key and the ten texts from TAG_NO to REMARK.
    void Assign(const TTag &aTag);
    std::unique_ptr<TTag> Copy() const;
    // The ten texts exactly; key, audit and history not compared.
    bool EqualTo(const TTag &aTag) const;
};

// One terminal of an equipment with the wire connected to it, from one end of the wire.
class TTermConnection
{
public:
    int TAG_SEQ_NO = 0;
    int CONN_SEQ_NO = 0;
    int TERM_SEQ_NO = 0;
    QString CABLE_SIDE; // "From" or "To"
    QString TERM_ROW_ID1;
    QString TERM_ROW_DESCRIPTION;
    QString TERM_NO;
    QString TERM_NO_DESC;
    QString CABLE_NAME;
    int CABLE_WIRE_SEQ_NO = 0;
    QString WIRE_GROUP;
    QString WIRE_NO;
    QString WIRE_COLOR;
    QString CONNECTION_POINT;

    // "X1", or "X1 (Main)" with a description.
    QString GetTermRowAndDesc() const;
    QString GetTermNoAndDesc() const;
};

class TTag_Utils
{
public:
    // Any category, cables' tags included.
    static bool DoesTagExistInDb(const QSqlDatabase &aCon, const QString &aTagNo);
    // −1 when no tag has the number.
    static int GetTagSeqNo(const QSqlDatabase &aCon, const QString &aTagNo);
    // Raises "No tag found for Seq. no: N".
    static std::unique_ptr<TTag> GetTagFromDb(const QSqlDatabase &aCon, int aTAG_SEQ_NO);
    // Category and history stay; an empty system code is NULL.
    static void UpdateTag(const QSqlDatabase &aCon, const TTag &aTag);
    // The tag with its equipment documents, in one transaction: false with "Cannot delete tag"
    // in aErrorMessage, and nothing deleted, when it fails. Terminal rows are the caller's.
    static bool DeleteTag(const QSqlDatabase &aCon, int aTag_seq_no, QString &aErrorMessage);
    // The connected terminals of the equipment, one row per connected wire end, by row name and
    // terminal number (as texts); aTermrowSeqNo and aTermSeqNo restrict when 0 or more.
    static TObjList<TTermConnection> GetTermConnections(const QSqlDatabase &aCon, int aTAG_SEQ_NO, int aTermrowSeqNo,
                                                        int aTermSeqNo);
};
