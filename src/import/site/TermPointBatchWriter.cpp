/*
 * Gathers terminal rows in memory and writes them as multi-row INSERT statements. add sends a full
 * batch by itself; the last partial one is written only by an explicit flush, since the destructor
 * writes nothing.
 */
#include "TermPointBatchWriter.h"

#include "DbModify.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

void TTermPointBatchWriter::add(int aTermRowSeqNo, const QString &aTermNo)
{
    mPending.emplace_back(aTermRowSeqNo, TrimText(aTermNo));
    if (int(mPending.size()) >= BatchRows)
        flush();
}

void TTermPointBatchWriter::flush()
{
    if (mPending.empty())
        return;
    TQvxSQLQuery query(mCon);
    QStringList rows;
    rows.reserve(qsizetype(mPending.size()));
    const QString now = query.dialect().now();
    // Row 0 becomes (:N0, :R0, 'A', ...). The user is one parameter shared by all rows, and the
    // time is SQL text from the dialect.
    for (size_t i = 0; i < mPending.size(); ++i)
        rows << QStringLiteral("(:N%1, :R%1, 'A', %2, :pUSER, %2, :pUSER)").arg(i).arg(now);
    query.setSql(QStringLiteral("INSERT INTO TERMPOINT (TERM_NO, TERM_ROW_SEQ_NO, TERM_ALPHA_CODE, INSERTED_DATE, INSERTED_BY, "
                                "UPDATED_DATE, UPDATED_BY) VALUES ") + rows.join(QStringLiteral(", ")));
    for (size_t i = 0; i < mPending.size(); ++i) {
        query.setStringParam(QStringLiteral("N%1").arg(i), mPending[i].second);
        query.setIntParam(QStringLiteral("R%1").arg(i), mPending[i].first);
    }
    query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    query.exec();
    mWritten += int(mPending.size());
    mPending.clear();
}
