/*
 * Reads, edits and generates the terminal points of terminal rows in TERMPOINT. Most public
 * methods run inside Guarded, which turns a failure into their fallback value. PointExists and
 * InsertPoint let failures through and work on a query lent by the caller, so that GenTermPoints
 * can reuse one query for many points and handle each failure itself. GenTermPoints checks its
 * arguments first, then adds the points in one outer transaction with an inner one for each point.
 */
#include "DbTermpointTable.h"

#include "DbTextParam.h"

std::unique_ptr<TDBTermPoint> TDbTermpointTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto point = std::make_unique<TDBTermPoint>();
    point->TERM_ROW_SEQ_NO = AQuery.asInteger(QStringLiteral("TERM_ROW_SEQ_NO"));
    point->TERM_SEQ_NO = AQuery.asInteger(QStringLiteral("TERM_SEQ_NO"));
    point->TERM_NO = AQuery.asString(QStringLiteral("TERM_NO"));
    point->TERM_ALPHA_CODE = AQuery.asString(QStringLiteral("TERM_ALPHA_CODE"));
    point->TERM_NO_DESC = AQuery.asString(QStringLiteral("TERM_NO_DESC"));
    // Takes no argument and so can only work from what the point already holds; it has to stay
    // below the assignments.
    point->GetIntTermNo();
    ReadModify(AQuery, point->Modify);
    return point;
}

std::unique_ptr<TDBTermPoint> TDbTermpointTable::GetBySeqNo(int ATermSeqNo) const
{
    return Guarded(QStringLiteral("Get : "), std::unique_ptr<TDBTermPoint>(), [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM TERMPOINT WHERE TERM_SEQ_NO = :SEQ"));
        query->setIntParam(QStringLiteral("SEQ"), ATermSeqNo);
        query->open();
        return GetDbData(*query);
    });
}

// A point counts as used at either end of a connection. A failed test answers true, so it is not
// mistaken for a free point.
bool TDbTermpointTable::InUse(int ATermSeqNo) const
{
    return Guarded(QString(""), true, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT 1 FROM CONN WHERE FROM_TERM_SEQ_NO = :SEQ OR TO_TERM_SEQ_NO = :SEQ"));
        query->setIntParam(QStringLiteral("SEQ"), ATermSeqNo);
        query->open();
        return !query->eof();
    });
}

// Row, number and letter together name a point. If several rows match, the lowest TERM_SEQ_NO is
// returned; null stands for no match or a failed read.
std::unique_ptr<TDBTermPoint> TDbTermpointTable::GetById(int ATermRowSeqNo, const QString &ATermNo,
                                                         const QString &AAlphaCode) const
{
    return Guarded(QString(""), std::unique_ptr<TDBTermPoint>(), [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = :ROW AND TERM_NO = :NO "
                                     "AND TERM_ALPHA_CODE = :ALPHA ORDER BY TERM_SEQ_NO"));
        query->setIntParam(QStringLiteral("ROW"), ATermRowSeqNo);
        query->setStringParam(QStringLiteral("NO"), ATermNo);
        query->setStringParam(QStringLiteral("ALPHA"), AAlphaCode);
        query->open();
        return GetDbData(*query);
    });
}

// Replaces the SQL of the query passed in and leaves its result open. Errors are not caught here,
// so GenTermPoints can count them against the point in hand.
bool TDbTermpointTable::PointExists(TQvxSQLQuery &aQuery, int ATermRowSeqNo, const QString &ATermNo,
                                    const QString &AAlphaCode) const
{
    aQuery.setSql(QStringLiteral("SELECT 1 FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = :ROW AND TERM_NO = :NO "
                                 "AND TERM_ALPHA_CODE = :ALPHA"));
    aQuery.setIntParam(QStringLiteral("ROW"), ATermRowSeqNo);
    aQuery.setStringParam(QStringLiteral("NO"), ATermNo);
    aQuery.setStringParam(QStringLiteral("ALPHA"), AAlphaCode);
    aQuery.open();
    return !aQuery.eof();
}

bool TDbTermpointTable::Exists(int ATermRowSeqNo, const QString &ATermNo, const QString &AAlphaCode) const
{
    return GetById(ATermRowSeqNo, ATermNo, AAlphaCode) != nullptr;
}

// Opens no transaction and catches nothing; that is left to the caller. Add wraps it in Guarded,
// GenTermPoints in a transaction for each point.
void TDbTermpointTable::InsertPoint(TQvxSQLQuery &aQuery, int ATermRowSeqNo, const QString &ATermNo,
                                    const QString &AAlphaCode, const QString &ATermNoDesc) const
{
    aQuery.setSql(QStringLiteral("INSERT INTO TERMPOINT (TERM_ROW_SEQ_NO, TERM_NO, TERM_ALPHA_CODE, TERM_NO_DESC, "
                                 "INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                 "VALUES (:ROW, :NO, :ALPHA, :DESCR, %1, :pUSER, %1, :pUSER)")
                      .arg(Db.dialect().now()));
    aQuery.setIntParam(QStringLiteral("ROW"), ATermRowSeqNo);
    aQuery.SetStringParamWNull(QStringLiteral("NO"), ATermNo);
    aQuery.SetStringParamWNull(QStringLiteral("ALPHA"), AAlphaCode);
    aQuery.SetStringParamWNull(QStringLiteral("DESCR"), ATermNoDesc);
    aQuery.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    aQuery.exec();
}

int TDbTermpointTable::Add(int ATermRowSeqNo, const QString &ATermNo, const QString &AAlphaCode,
                           const QString &ATermNoDesc) const
{
    return Guarded(QStringLiteral("Add : "), -2, [&] {
        // The temporary query lives until the end of this full expression, so the reference stays
        // valid throughout InsertPoint.
        InsertPoint(*CreateQuery(), ATermRowSeqNo, ATermNo, AAlphaCode, ATermNoDesc);
        return 0;
    });
}

// Changes number and description only; the letter and the terminal row of a point stay as they
// were.
int TDbTermpointTable::Edit(int ATermSeqNo, const QString &aTermNo, const QString &aTermNoDesc) const
{
    return Guarded(QStringLiteral("UPDATE TERMPOINT WHERE TERM_SEQ_NO = %1 : ").arg(ATermSeqNo), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("UPDATE TERMPOINT SET TERM_NO = :NO, TERM_NO_DESC = :DESCR, UPDATED_DATE = %1, "
                                     "UPDATED_BY = :pUSER WHERE TERM_SEQ_NO = :SEQ")
                          .arg(Db.dialect().now()));
        SetTextParam(*query, QStringLiteral("NO"), aTermNo);
        SetTextParam(*query, QStringLiteral("DESCR"), aTermNoDesc);
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->setIntParam(QStringLiteral("SEQ"), ATermSeqNo);
        query->exec();
        return 0;
    });
}

// True means that the statement ran, even if no point had this number. InUse is not asked here.
bool TDbTermpointTable::Delete(int ATermSeqNo) const
{
    return Guarded(QString(""), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM TERMPOINT WHERE TERM_SEQ_NO = :SEQ"));
        query->setIntParam(QStringLiteral("SEQ"), ATermSeqNo);
        query->exec();
        return true;
    });
}

// aParam is the parameter name without its colon and must be the one used in aSql. A failure part
// way leaves the rows already read in the list.
TObjList<TDBTermPoint> TDbTermpointTable::LoadList(const QString &aSql, const QString &aParam, int aKey) const
{
    TObjList<TDBTermPoint> list;
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(aSql);
        query->setIntParam(aParam, aKey);
        query->open();
        for (; !query->eof(); query->next())
            list.push_back(GetDbData(*query));
        return true;
    });
    return list;
}

TObjList<TDBTermPoint> TDbTermpointTable::LoadTableByTermrowSeqNo(int ATermrowSeqNo) const
{
    return LoadList(QStringLiteral("SELECT * FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = :ROW "
                                   "ORDER BY TERM_NO, TERM_ALPHA_CODE, TERM_SEQ_NO"),
                    QStringLiteral("ROW"), ATermrowSeqNo);
}

TObjList<TDBTermPoint> TDbTermpointTable::LoadTableByTagSeqNo(int ATagSeqNo) const
{
    // Only P.* is selected, because TERM_ROW_SEQ_NO exists in both tables and GetDbData looks
    // columns up by name.
    return LoadList(QStringLiteral("SELECT P.* FROM TERMPOINT P JOIN TERMROW R ON R.TERM_ROW_SEQ_NO = P.TERM_ROW_SEQ_NO "
                                   "WHERE R.TAG_SEQ_NO = :TAG "
                                   "ORDER BY P.TERM_ROW_SEQ_NO, P.TERM_NO, P.TERM_ALPHA_CODE, P.TERM_SEQ_NO"),
                    QStringLiteral("TAG"), ATagSeqNo);
}

// Numbers run from MinTermNo to MaxTermNo inclusive, each with ACount letters: 1, 2 and 3 give 1A,
// 1B, 1C, 2A, 2B and 2C. Points that exist are skipped without counting as failures, so a repeated
// call adds just the missing ones. With ACount 0 or a minimum above the maximum nothing is added
// and the result is true. False can also mean that some points were added and others were not.
bool TDbTermpointTable::GenTermPoints(int ATermRowSeqNo, int MinTermNo, int MaxTermNo, int ACount) const
{
    const QString prefix = QStringLiteral("Generate terminal points : ");
    if (ACount < 0 || MinTermNo < 0 || MaxTermNo < 0) {
        LogDbError(prefix + QStringLiteral("Counts and terminal numbers cannot be negative."));
        return false;
    }
    // Checking the maximum is enough, since the loop never goes beyond it. The limit also keeps
    // ++number far from overflowing.
    if (MaxTermNo > MaxTermNumber) {
        LogDbError(prefix + QStringLiteral("A terminal number has at most five digits."));
        return false;
    }
    if (ACount > MaxLetters) {
        LogDbError(prefix + QStringLiteral("A terminal number has at most %1 letters (A to Z).").arg(MaxLetters));
        return false;
    }
    // The points land together; single failures are counted and reported once, after the
    // transaction, so that no message waits on the user while it is open.
    int failed = 0;
    QString firstFailure;
    const bool ran = Guarded(prefix, false, [&] {
        // Made before the transaction: a failed statement is rolled back before its query goes.
        auto query = CreateQuery();
        TDbTransaction transaction(Db.SDACCon());
        for (int number = MinTermNo; number <= MaxTermNo; ++number) {
            const QString termNo = QString::number(number);
            for (int letter = 0; letter < ACount; ++letter) {
                // Letter 0 gives A and 2 gives C; the check against MaxLetters keeps this sum
                // within A to Z.
                const QString alpha(QChar(u'A' + letter));
                try {
                    // The inner transaction confines a failure to its own point. Without it,
                    // PostgreSQL would refuse every later statement of the outer transaction after
                    // the first error.
                    TDbTransaction savepoint(Db.SDACCon());
                    if (!PointExists(*query, ATermRowSeqNo, termNo, alpha))
                        InsertPoint(*query, ATermRowSeqNo, termNo, alpha, QString());
                    savepoint.commit();
                } catch (const std::exception &error) {
                    // The old value of the counter is compared, so only the first failure is kept,
                    // for example "12C: " and its text; later ones just raise the count.
                    if (failed++ == 0)
                        firstFailure = termNo + alpha + QStringLiteral(": ") + ExceptionText(error);
                }
            }
        }
        query->clear(); // no result left open at the commit
        transaction.commit();
        return true;
    });
    // The error text is filled in last, so a "%1" inside it is not taken for a placeholder.
    if (failed > 0)
        LogDbError(prefix + QStringLiteral("%1 terminal points could not be added (%2)").arg(failed).arg(firstFailure));
    // ran is false when the outer transaction itself failed; failed counts single points that were
    // left out of a run that may still have been committed.
    return ran && failed == 0;
}
