/*
 * Runs each edit of equipment, terminal rows and points as one transaction and answers with text:
 * empty for success, otherwise the message to show. The work is a lambda handed to Attempt; inside
 * it Require or a failing statement throws, the exception leaves the transaction, and Attempt
 * turns it into the returned string. Checks that read the database sit in the same lambda as the
 * writes they guard, so both see one transaction. Deletes go from points to rows to the equipment
 * itself. Pasting a row is the exception to the pattern: it calls a shared copy routine and
 * translates its result codes.
 */
#include "EquipmentWriter.h"

#include "DbModify.h"
#include "DbObj.h"
#include "DbTagTable.h"
#include "DbTermpointTable.h"
#include "DbTermrowTable.h"
#include "DbTransaction.h"
#include "DbTypesRoutines.h"
#include "DbUnit.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"
#include "Tag.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace {
// Carries the text of a failed check out of a transaction. It derives from std::exception so that
// Attempt catches it in the same place as a database error and nothing after the check runs.
struct TRefusal : std::runtime_error
{
    // toStdString writes UTF-8 and Attempt reads what() as UTF-8, so names with accents or umlauts
    // in a message survive the way through the exception.
    explicit TRefusal(const QString &aMessage) : std::runtime_error(aMessage.toStdString()) {}
};

// Leaving aWork normally means success, even by an early return; only an exception counts as
// failure. Work that learns of an error through a result code must therefore throw, or the
// transaction ends as if all had gone well.
template <class Work>
QString Attempt(const QSqlDatabase &aCon, Work &&aWork)
{
    try {
        TDbTransaction::run(aCon, std::forward<Work>(aWork));
        return {};
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

// The SQL is set before aBind is called, because the binder names parameters of that text. A
// parameter that occurs several times in the SQL, as :KEY does in the CABLE and CONN checks, is
// bound once.
int Count(const QSqlDatabase &aCon, const QString &aSql, const std::function<void(TQvxSQLQuery &)> &aBind)
{
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    aBind(query);
    query.open();
    return query.eof() ? 0 : query.asInteger(0);
}

// The SQL must call its one parameter :KEY. How many rows were hit is not looked at, so deleting
// from a table without matching rows counts as success.
void Run(const QSqlDatabase &aCon, const QString &aSql, int aKey)
{
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    query.setIntParam(QStringLiteral("KEY"), aKey);
    query.exec();
}

// Use it only inside work run by Attempt, since nothing else here catches the exception. aMessage
// is built before the call even when aOk is true, so its expression must not depend on the
// condition having failed or held.
void Require(bool aOk, const QString &aMessage)
{
    if (!aOk)
        throw TRefusal(aMessage);
}

// Expects text that is already trimmed: a string of blanks is not empty and would pass. With the
// limit of 50, a text of 50 characters is accepted and one of 51 refused.
QString CheckId(const QString &aId, const QString &aWhat)
{
    if (aId.isEmpty())
        return QStringLiteral("Please enter the %1.").arg(aWhat);
    if (aId.size() > MaxTagTextLength)
        return QStringLiteral("The %1 is longer than %2 characters.").arg(aWhat).arg(MaxTagTextLength);
    return {};
}

// Checks the last number, aStart + aCount - 1. The sum is made in 64 bits: start 2147483647 with
// count 2 gives 2147483648 instead of wrapping to a negative number that would pass. It has to run
// before InsertPoints, which makes the same sum in int.
void RequireNumbersFit(int aStart, int aCount)
{
    Require(qint64(aStart) + aCount - 1 <= TDbTermpointTable::MaxTermNumber,
            QStringLiteral("Error, the highest point number is %1").arg(TDbTermpointTable::MaxTermNumber));
}

// The points aStart .. aStart + aCount - 1 of a row with the letter "A", in one statement whatever
// their number; the callers made sure, in the same transaction, that none of them exists.
void InsertPoints(const QSqlDatabase &aCon, int aTermRowSeqNo, int aStart, int aCount)
{
    TQvxSQLQuery query(aCon);
    // N counts upwards inside the database, so the row count does not change the number of
    // statements. Its first SELECT yields FIRST unconditionally, which is why aCount must be at
    // least 1: a count of 0 would still insert one point. Both occurrences of %1 become the
    // dialect's expression for the current time, so the inserted and updated dates start out the
    // same.
    query.setSql(QStringLiteral("INSERT INTO TERMPOINT (TERM_ROW_SEQ_NO, TERM_NO, TERM_ALPHA_CODE, INSERTED_DATE, "
                                "INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                "SELECT :ROW, CAST(S.I AS TEXT), 'A', %1, :pUSER, %1, :pUSER FROM "
                                "(WITH RECURSIVE N(I) AS (SELECT CAST(:FIRST AS INTEGER) UNION ALL "
                                "SELECT I + 1 FROM N WHERE I < CAST(:LAST AS INTEGER)) SELECT I FROM N) S ORDER BY S.I")
                     .arg(query.dialect().now()));
    query.setIntParam(QStringLiteral("ROW"), aTermRowSeqNo);
    query.setIntParam(QStringLiteral("FIRST"), aStart);
    // LAST is inclusive: start 5 with count 3 gives FIRST 5 and LAST 7, hence the points 5, 6 and
    // 7.
    query.setIntParam(QStringLiteral("LAST"), aStart + aCount - 1);
    query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    query.exec();
}

// The points a delete takes: one point, the points of one row or of every row of the equipment.
QString PointsOf(int aTermRowSeqNo, int aTermSeqNo)
{
    // The narrowest key given wins: point before row before equipment. Each branch leaves a single
    // :KEY open, but it stands for a different key in each, so the caller has to bind the one that
    // matches the branch taken.
    if (aTermSeqNo > 0)
        return QStringLiteral("SELECT TERM_SEQ_NO FROM TERMPOINT WHERE TERM_SEQ_NO = :KEY");
    if (aTermRowSeqNo > 0)
        return QStringLiteral("SELECT TERM_SEQ_NO FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = :KEY");
    // A point knows only its row, so the way to the equipment leads through TERMROW. This text
    // finds points only as long as those rows still exist.
    return QStringLiteral("SELECT P.TERM_SEQ_NO FROM TERMPOINT P JOIN TERMROW R ON R.TERM_ROW_SEQ_NO = "
                          "P.TERM_ROW_SEQ_NO WHERE R.TAG_SEQ_NO = :KEY");
}
} // namespace

// The name is checked before the transaction starts; whether the equipment still exists and the
// name is free is asked inside it. The project code goes into both updates.
QString TEquipmentWriter::Save(TDbObj &aDb, int aTagSeqNo, const TTagNewData &aData, TDbModify aLoaded)
{
    const QString name = TrimText(aData.TAG_NO);
    if (const QString refusal = CheckId(name, QStringLiteral("equipment name")); !refusal.isEmpty())
        return refusal;
    const QSqlDatabase con = aDb.SDACCon();
    // Must exist before the work starts: the table methods answer with a number only, and
    // requireWritten takes the reason for a failure from here.
    const TDbErrorCapture failures;
    return Attempt(con, [&] {
        TDbTagTable &tags = aDb.Table<TDbTagTable>();
        const std::unique_ptr<TDbTag> stored = tags.GetBySeqNo(aTagSeqNo);
        Require(stored != nullptr, QStringLiteral("The equipment has been deleted by another user."));
        // The equipment's own key is left out, so saving with an unchanged name does not collide
        // with itself.
        const int others = Count(con, QStringLiteral("SELECT count(*) FROM TAG WHERE TAG_NO = :NAME AND TAG_SEQ_NO <> :KEY"),
                                 [&](TQvxSQLQuery &aQuery) {
                                     aQuery.setStringParam(QStringLiteral("NAME"), name);
                                     aQuery.setIntParam(QStringLiteral("KEY"), aTagSeqNo);
                                 });
        Require(others == 0, QStringLiteral("Cannot change name\nThe given name: %1 already exists in the database").arg(name));
        // The stamped update first: the codes' own update renews the stamp.
        const auto requireWritten = [&](int aResult) {
            // Turns a non-zero result into an exception, without which the transaction would go on
            // after a failed update. The message is the general text, followed by the captured
            // reason after a blank line if there is one.
            const QString failed = QStringLiteral("Error updating item");
            if (aResult != 0)
                throw TRefusal(failures.Last().isEmpty() ? failed : failed + QStringLiteral("\n\n") + failures.Last());
        };
        // TAG_TYPE is passed back from the row just read, so saving leaves it as stored. The
        // result must be checked before the codes are written, because this is the call that
        // compares aLoaded.
        requireWritten(tags.Update(aTagSeqNo, name, TrimText(aData.DESCRIPTION), stored->TAG_TYPE, aData.LOCATION_CODE,
                                   aData.PROJECT_CODE, TrimText(aData.REMARK), &aLoaded));
        requireWritten(tags.UpdateCodes(aTagSeqNo, aData.PROJECT_CODE, aData.SYSTEM_NO, aData.DISCIPLINE_CODE,
                                        aData.CONTRACTOR_CODE));
    });
}

QString TEquipmentWriter::Delete(const QSqlDatabase &aCon, int aTagSeqNo)
{
    // Both usage checks come before the first DELETE and give the same message, whether a cable
    // ends at the equipment or a connection ends at one of its points.
    return Attempt(aCon, [&] {
        const int cables = Count(aCon, QStringLiteral("SELECT count(*) FROM CABLE WHERE FROM_TAG_SEQ_NO = :KEY OR "
                                                      "TO_TAG_SEQ_NO = :KEY"),
                                 [&](TQvxSQLQuery &aQuery) { aQuery.setIntParam(QStringLiteral("KEY"), aTagSeqNo); });
        Require(cables == 0, QStringLiteral("Can not delete item, item is used"));
        const QString points = PointsOf(0, 0);
        // The same subquery fills both places of %1, for points at the start or the end of a
        // connection.
        const int connected = Count(aCon, QStringLiteral("SELECT count(*) FROM CONN WHERE FROM_TERM_SEQ_NO IN (%1) OR "
                                                         "TO_TERM_SEQ_NO IN (%1)").arg(points),
                                    [&](TQvxSQLQuery &aQuery) { aQuery.setIntParam(QStringLiteral("KEY"), aTagSeqNo); });
        Require(connected == 0, QStringLiteral("Can not delete item, item is used"));
        // Points have to go before the rows: the subquery reaches them by joining TERMROW and
        // would find none once the rows are deleted.
        Run(aCon, QStringLiteral("DELETE FROM TERMPOINT WHERE TERM_SEQ_NO IN (%1)").arg(points), aTagSeqNo);
        Run(aCon, QStringLiteral("DELETE FROM TERMROW WHERE TAG_SEQ_NO = :KEY"), aTagSeqNo);
        // Only links of category 'PL' are removed; entries with the same key number under another
        // category stay.
        Run(aCon, QStringLiteral("DELETE FROM TAG_DOC WHERE TAG_SEQ_NO = :KEY AND TAG_CATEGORY = 'PL'"), aTagSeqNo);
        Run(aCon, QStringLiteral("DELETE FROM TAG WHERE TAG_SEQ_NO = :KEY"), aTagSeqNo);
    });
}

QString TEquipmentWriter::AddTermRow(TDbObj &aDb, int aTagSeqNo, const QString &aName, const QString &aStart,
                                     const QString &aCount)
{
    const QString name = TrimText(aName).toUpper();
    bool startOk = false, countOk = false;
    // toInt gives 0 and a false flag for text that is no number, so "abc" and "" are refused
    // below, as are 0 and negative values.
    const int start = TrimText(aStart).toInt(&startOk);
    const int count = TrimText(aCount).toInt(&countOk);
    // One action creates at most 10000 points; exactly 10000 is still accepted.
    if (name.isEmpty() || !startOk || !countOk || start <= 0 || count <= 0 || count > 10000 || name.size() > MaxTagTextLength)
        return QStringLiteral("Can not create row, data not entered corect!!!");
    return Attempt(aDb.SDACCon(), [&] {
        TDbTermrowTable &rows = aDb.Table<TDbTermrowTable>();
        Require(!rows.Exists(aTagSeqNo, name, QString(), QString()), QStringLiteral("Termrow %1 already exists!").arg(name));
        Require(rows.Add(aTagSeqNo, name, QString(), QString(), QString(), 0) == 0, QStringLiteral("Error adding termrow"));
        // Add answers with a status, not with the new key, so the row is read back by its ids to
        // get the key its points need.
        const std::unique_ptr<TDBTermRow> row = rows.GetById(aTagSeqNo, name, QString(), QString());
        Require(row != nullptr, QStringLiteral("Error adding termrow"));
        // The row is already inserted here. A refusal throws out of the transaction, so the row
        // does not stay behind without points.
        RequireNumbersFit(start, count);
        InsertPoints(aDb.SDACCon(), row->TERM_ROW_SEQ_NO, start, count);
    });
}

QString TEquipmentWriter::AddTermPoints(TDbObj &aDb, int aTermRowSeqNo, bool aAtEnd, const QString &aStart,
                                        const QString &aCount)
{
    const QSqlDatabase con = aDb.SDACCon();
    return Attempt(con, [&] {
        TDbTermpointTable &points = aDb.Table<TDbTermpointTable>();
        Require(aDb.Table<TDbTermrowTable>().GetBySeqNo(aTermRowSeqNo) != nullptr,
                QStringLiteral("Error, termrow does not exists (%1)").arg(aTermRowSeqNo));
        TObjList<TDBTermPoint> existing = points.LoadTableByTermrowSeqNo(aTermRowSeqNo);
        // Text that is no number becomes 0 and is refused by the check for start > 0, unless
        // aAtEnd replaces the value first.
        int start = TrimText(aStart).toInt();
        if (aAtEnd) {
            // Points of every letter count, and gaps are not filled: with the numbers 1, 2 and 7
            // the new points start at 8.
            start = 1;
            for (const auto &point : existing)
                start = std::max(start, point->GetIntTermNo() + 1);
        }
        const int count = TrimText(aCount).toInt();
        Require(start > 0, QStringLiteral("Error, start point number must be > 0"));
        Require(count > 0, QStringLiteral("Error, count must be > 0"));
        RequireNumbersFit(start, count);
        // InsertPoints writes the letter "A" only, so only points with that letter can collide: an
        // existing 5 with letter B does not block a new 5.
        QSet<QString> taken;
        for (const auto &point : existing)
            if (point->TERM_ALPHA_CODE == QLatin1String("A"))
                taken.insert(point->TERM_NO);
        // Goes upwards, so the message names the lowest number taken: start 5, count 3 with 6 and
        // 7 present reports 6.
        for (int number = start; number < start + count; ++number)
            Require(!taken.contains(QString::number(number)),
                    QStringLiteral("Error, One or more points already exists(point %1)").arg(number));
        InsertPoints(con, aTermRowSeqNo, start, count);
    });
}

QString TEquipmentWriter::PasteTermRow(TDbObj &aDb, int aTermRowSeqNo, int aTagSeqNo)
{
    QString newId;
    // No Attempt here; the outcome is read from the result code alone. newId is an output of the
    // copy and is used for the message of code -3.
    switch (CopyTermRowToTag(aDb, aTermRowSeqNo, aTagSeqNo, newId)) {
    case 0: return {};
    case -1: return QStringLiteral("The termrow has been deleted by another user.");
    case -2: return QStringLiteral("The equipment has been deleted by another user.");
    case -3: return QStringLiteral("No free termrow name found for %1").arg(newId);
    default: return QStringLiteral("Error copying termrow");
    }
}

QString TEquipmentWriter::EditTermRow(TDbObj &aDb, int aTermRowSeqNo, const QString &aId, const QString &aDescription)
{
    const QString id = TrimText(aId).toUpper();
    if (const QString refusal = CheckId(id, QStringLiteral("termrow name")); !refusal.isEmpty())
        return refusal;
    const QSqlDatabase con = aDb.SDACCon();
    return Attempt(con, [&] {
        TDbTermrowTable &rows = aDb.Table<TDbTermrowTable>();
        const std::unique_ptr<TDBTermRow> row = rows.GetBySeqNo(aTermRowSeqNo);
        Require(row != nullptr, QStringLiteral("The termrow has been deleted by another user."));
        // Compares the first id only, so another row of the equipment with the same first id
        // blocks the change even if its second or third id differs.
        const int others = Count(con, QStringLiteral("SELECT count(*) FROM TERMROW WHERE TAG_SEQ_NO = :TAG AND "
                                                     "TERM_ROW_ID1 = :ID AND TERM_ROW_SEQ_NO <> :KEY"),
                                 [&](TQvxSQLQuery &aQuery) {
                                     aQuery.setIntParam(QStringLiteral("TAG"), row->TAG_SEQ_NO);
                                     aQuery.setStringParam(QStringLiteral("ID"), id);
                                     aQuery.setIntParam(QStringLiteral("KEY"), aTermRowSeqNo);
                                 });
        Require(others == 0, QStringLiteral("Termrow %1 already exists!").arg(id));
        // The second and third id and the category are handed back as read, so an edit changes
        // just the first id and the description.
        Require(rows.Edit(aTermRowSeqNo, id, row->TERM_ROW_ID2, row->TERM_ROW_ID3, TrimText(aDescription),
                          row->ROW_CATEGORY) == 0,
                QStringLiteral("Error updating item"));
    });
}

QString TEquipmentWriter::EditTermPoint(TDbObj &aDb, int aTermSeqNo, const QString &aTermNo, const QString &aDescription)
{
    const QString number = TrimText(aTermNo).toUpper();
    if (const QString refusal = CheckId(number, QStringLiteral("termpoint name")); !refusal.isEmpty())
        return refusal;
    const QSqlDatabase con = aDb.SDACCon();
    return Attempt(con, [&] {
        TDbTermpointTable &points = aDb.Table<TDbTermpointTable>();
        const std::unique_ptr<TDBTermPoint> point = points.GetBySeqNo(aTermSeqNo);
        Require(point != nullptr, QStringLiteral("The termpoint has been deleted by another user."));
        // A missing letter counts as the empty one. Renaming point 4 with letter A to 5 is refused
        // if 5 with letter A exists in the row, but not because of 5 with letter B.
        const int others = Count(con, QStringLiteral("SELECT count(*) FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = :ROW AND "
                                                     "TERM_NO = :NO AND COALESCE(TERM_ALPHA_CODE, '') = :ALPHA AND "
                                                     "TERM_SEQ_NO <> :KEY"),
                                 [&](TQvxSQLQuery &aQuery) {
                                     aQuery.setIntParam(QStringLiteral("ROW"), point->TERM_ROW_SEQ_NO);
                                     aQuery.setStringParam(QStringLiteral("NO"), number);
                                     aQuery.setStringParam(QStringLiteral("ALPHA"), point->TERM_ALPHA_CODE);
                                     aQuery.setIntParam(QStringLiteral("KEY"), aTermSeqNo);
                                 });
        Require(others == 0, QStringLiteral("Termpoint %1 already exists!").arg(number));
        Require(points.Edit(aTermSeqNo, number, TrimText(aDescription)) == 0, QStringLiteral("Error updating item"));
    });
}

QString TEquipmentWriter::DeleteTerminals(const QSqlDatabase &aCon, int aTagSeqNo, int aTermRowSeqNo, int aTermSeqNo)
{
    // Tests in the same order as PointsOf, so key and subquery always belong together: equipment
    // 7, row 12, point 0 gives key 12 and the subquery on TERM_ROW_SEQ_NO. Change both or neither.
    const int key = aTermSeqNo > 0 ? aTermSeqNo : (aTermRowSeqNo > 0 ? aTermRowSeqNo : aTagSeqNo);
    const QString points = PointsOf(aTermRowSeqNo, aTermSeqNo);
    return Attempt(aCon, [&] {
        const int connected = Count(aCon, QStringLiteral("SELECT count(*) FROM CONN WHERE FROM_TERM_SEQ_NO IN (%1) OR "
                                                         "TO_TERM_SEQ_NO IN (%1)").arg(points),
                                    [&](TQvxSQLQuery &aQuery) { aQuery.setIntParam(QStringLiteral("KEY"), key); });
        Require(connected == 0, QStringLiteral("Cant delete data, some points are in use!"));
        Run(aCon, QStringLiteral("DELETE FROM TERMPOINT WHERE TERM_SEQ_NO IN (%1)").arg(points), key);
        // A single point leaves its row in place, even if it was the last one.
        if (aTermSeqNo > 0)
            return;
        if (aTermRowSeqNo > 0)
            Run(aCon, QStringLiteral("DELETE FROM TERMROW WHERE TERM_ROW_SEQ_NO = :KEY"), key);
        else
            Run(aCon, QStringLiteral("DELETE FROM TERMROW WHERE TAG_SEQ_NO = :KEY"), key);
    });
}

QString TEquipmentWriter::CheckCopyName(const QSqlDatabase &aCon, const QString &aName)
{
    const QString name = TrimText(aName);
    if (name.isEmpty())
        return QStringLiteral("Please choose a name.");
    if (name.size() > MaxTagTextLength)
        return QStringLiteral("The equipment name is longer than %1 characters.").arg(MaxTagTextLength);
    // A key above 0 means that a tag with this name was found. Copy asks again inside its
    // transaction, so an earlier answer given to the user is not relied on.
    if (TTag_Utils::GetTagSeqNo(aCon, name) > 0)
        return QStringLiteral("The name is already used.");
    return {};
}

QString TEquipmentWriter::Copy(const QSqlDatabase &aCon, TTag &aTag)
{
    const QString failure = Attempt(aCon, [&] {
        const QString refusal = CheckCopyName(aCon, aTag.TAG_NO);
        Require(refusal.isEmpty(), refusal);
        // Drops the key of the source, so that Save inserts a new row instead of touching the
        // original; Save then supplies the new key.
        aTag.TAG_SEQ_NO = 0;
        aTag.Save(aCon);
    });
    // Save may have set a key before the transaction failed. After any failure, a refused name
    // included, the caller's object holds 0 and not a key without a row.
    if (!failure.isEmpty())
        aTag.TAG_SEQ_NO = 0;
    return failure;
}
