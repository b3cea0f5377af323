#include "DbSegmentTable.h"

void TDbSegmentTable::ReadSegment(const TQvxSQLQuery &AQuery, TDbSegment &ASegment)
{
    ASegment.Segment_Seq_No = AQuery.asInteger(QStringLiteral("SEGMENT_SEQ_NO"));
    ASegment.Segment_Name = AQuery.asString(QStringLiteral("SEGMENT_NAME"));
    ASegment.Description = AQuery.asString(QStringLiteral("DESCRIPTION"));
    const double fill = AQuery.asFloat(QStringLiteral("MAX_FILL_FACTOR"));
    ASegment.Max_Fill_Factor = fill == 0 ? 1 : fill;
    ASegment.From_Node_Seq_No = AQuery.asInteger(QStringLiteral("FROM_NODE_SEQ_NO"));
    ASegment.To_Node_Seq_No = AQuery.asInteger(QStringLiteral("TO_NODE_SEQ_NO"));
    ASegment.Segregation_Code = AQuery.asString(QStringLiteral("SEGREGATION_CODE"));
    ASegment.Installation_Reference_Method = AQuery.asInteger(QStringLiteral("INSTALLATION_REFERENCE_METHOD"));
    ReadModify(AQuery, ASegment.Modify);
}

std::unique_ptr<TDbSegment> TDbSegmentTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto segment = std::make_unique<TDbSegment>(AQuery.connection());
    ReadSegment(AQuery, *segment);
    return segment;
}

std::unique_ptr<TDbSegment> TDbSegmentTable::GetBySeqNo(int ASeqNo) const
{
    return Guarded<std::unique_ptr<TDbSegment>>(QStringLiteral("Get : "), nullptr, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT S.*, NCO.NCO_FROM_NODE_SEQ_NO AS FROM_NODE_SEQ_NO, "
                                     "NCO.NCO_TO_NODE_SEQ_NO AS TO_NODE_SEQ_NO FROM SEGMENT S "
                                     "JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO "
                                     "JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO "
                                     "WHERE S.SEGMENT_SEQ_NO = :KEY"));
        query->setIntParam(QStringLiteral("KEY"), ASeqNo);
        query->open();
        return GetDbData(*query);
    });
}

std::unique_ptr<TDbSegment> TDbSegmentTable::Get(const QString &ACode, const QString &ASegregation) const
{
    return Guarded<std::unique_ptr<TDbSegment>>(QStringLiteral("Get : "), nullptr, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM QVX_SEGMENTS WHERE SEGMENT_NAME = :NAME AND SEGREGATION_CODE = :SEG "
                                     "ORDER BY SEGMENT_SEQ_NO"));
        query->setStringParam(QStringLiteral("NAME"), ACode);
        query->setStringParam(QStringLiteral("SEG"), ASegregation);
        query->open();
        return GetDbData(*query);
    });
}

bool TDbSegmentTable::Exists(const QString &ACode, const QString &ASegregation) const
{
    return Get(ACode, ASegregation) != nullptr;
}

int TDbSegmentTable::UpdateName(int ASeqNo, const QString &AName) const
{
    return Guarded(QStringLiteral("update Segment name: "), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("UPDATE SEGMENT SET SEGMENT_NAME = :NAME, UPDATED_DATE = %1, UPDATED_BY = :pUSER "
                                     "WHERE SEGMENT_SEQ_NO = :KEY")
                          .arg(Db.dialect().now()));
        query->SetStringParamWNull(QStringLiteral("NAME"), AName);
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->setIntParam(QStringLiteral("KEY"), ASeqNo);
        query->exec();
        return 0;
    });
}

int TDbSegmentTable::CountSegments(const QString &aPrefix, bool aUsed, const QString &ASeg) const
{
    return Guarded(aPrefix, -1, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT COUNT(*) FROM SEGMENT S WHERE %1 EXISTS "
                                     "(SELECT 1 FROM CABLE_ROUTE R WHERE R.SEGMENT_SEQ_NO = S.SEGMENT_SEQ_NO)")
                          .arg(aUsed ? QString() : QStringLiteral("NOT")));
        if (!ASeg.isEmpty()) {
            query->add(QStringLiteral("AND S.SEGREGATION_CODE = :SEG"));
            query->setStringParam(QStringLiteral("SEG"), ASeg);
        }
        query->open();
        return query->eof() ? 0 : query->asInteger(0);
    });
}

int TDbSegmentTable::GetSegmentCountUsed(const QString &ASeg) const
{
    return CountSegments(QStringLiteral("Segment Count used : "), true, ASeg);
}

int TDbSegmentTable::GetSegmentCountUnUsed(const QString &ASeg) const
{
    return CountSegments(QStringLiteral("Segment Count unused : "), false, ASeg);
}
