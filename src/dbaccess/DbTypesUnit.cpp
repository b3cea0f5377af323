#include "DbTypesUnit.h"

#include "StringUtils.h"

namespace {
QString twoDecimals(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.00"));
}
} // namespace

QString TDbCableSpec::GetShowStr(const QString &aYes, const QString &aNo) const
{
    return JoinDisplayRow({CABLE_SPEC_CODE, DESCRIPTION, QString::number(NBR_GROUPS), QString::number(NBR_WIRES),
                           FormatFloat3(CROSS_SEC_SIZE), COMMEN_SCR > 0 ? aYes : aNo, IND_SCR > 0 ? aYes : aNo,
                           FormatFloat3(BLOCK_WIDTH), FormatFloat3(BLOCK_DEPTH), FormatFloat3(O_DIAM),
                           FormatFloat3(SPACING), FormatFloat3(U_DIAM), FormatFloat3(WEIGHT),
                           twoDecimals(CURRENT_RATING), twoDecimals(MAX_TEMP), FormatFloat3(RESISTANCE_80),
                           FormatFloat3(REACTANCE), FormatFloat3(TEMP_CO)});
}

QString TDbCableSpecWire::GetShowStr() const
{
    return JoinDisplayRow({CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR});
}

QString TDbCableWire::GetShowStr() const
{
    return JoinDisplayRow({WIRE_GROUP, WIRE_NO, WIRE_COLOR});
}

QString TDbCableGland::GetShowStr() const
{
    return JoinDisplayRow({GLAND_TYPE, GLAND_SIZE, THREAD_SIZE_METR, THREAD_SIZE_INCH, I_DIAM_MIN, I_DIAM_MAX,
                           O_DIAM_MIN, O_DIAM_MAX});
}

bool TDbTag::DataChangedDb() const
{
    return NewData.TAG_NO != TAG_NO || NewData.DESCRIPTION != DESCRIPTION || NewData.LOCATION_CODE != LOCATION_CODE
           || NewData.PROJECT_CODE != PROJECT_CODE || NewData.CONTRACTOR_CODE != CONTRACTOR_CODE
           || NewData.DISCIPLINE_CODE != DISCIPLINE_CODE || NewData.SYSTEM_NO != SYSTEM_NO
           || NewData.REMARK != REMARK;
}

bool TDbTag::DataChangedUser(const TTagNewData &aOldData) const
{
    return NewData.DESCRIPTION != aOldData.DESCRIPTION || NewData.LOCATION_CODE != aOldData.LOCATION_CODE
           || NewData.PROJECT_CODE != aOldData.PROJECT_CODE || NewData.CONTRACTOR_CODE != aOldData.CONTRACTOR_CODE
           || NewData.DISCIPLINE_CODE != aOldData.DISCIPLINE_CODE || NewData.SYSTEM_NO != aOldData.SYSTEM_NO
           || NewData.REMARK != aOldData.REMARK;
}

QString TDbTag::GetShowStr() const
{
    return JoinDisplayRow({TAG_NO, DESCRIPTION, LOCATION_CODE, PROJECT_CODE, SYSTEM_NO, DISCIPLINE_CODE,
                           CONTRACTOR_CODE});
}

QString TDBTermRow::GetId() const
{
    if (!ALT_NAME.isEmpty())
        return ALT_NAME;
    QString id = TERM_ROW_ID1;
    // A third id keeps the place of an empty second one ("X1//3").
    if (!TERM_ROW_ID2.isEmpty() || !TERM_ROW_ID3.isEmpty())
        id += QLatin1Char('/') + TERM_ROW_ID2;
    if (!TERM_ROW_ID3.isEmpty())
        id += QLatin1Char('/') + TERM_ROW_ID3;
    return id;
}

QString TDBTermPoint::GetTermNoDesc() const
{
    return TERM_NO_DESC.isEmpty() ? TERM_NO : TERM_NO_DESC;
}

QString TDBTermPoint::GetTermNoAndDesc() const
{
    if (TERM_NO_DESC.isEmpty())
        return TERM_NO;
    return TERM_NO + QStringLiteral(" (") + TERM_NO_DESC + QLatin1Char(')');
}

int TDBTermPoint::GetIntTermNo()
{
    if (FIntTermNo > 0)
        return FIntTermNo;
    bool ok = false;
    const int value = TERM_NO.toInt(&ok);
    FIntTermNo = ok ? value : 0;
    return FIntTermNo;
}

void TDBTermPoint::SetTermNoDesc(const QString &aNewDesc)
{
    TERM_NO_DESC = aNewDesc == TERM_NO ? QString() : aNewDesc;
}

QString TDbQvxSegments::GetOppositeNode(const QString &aNodeNo) const
{
    return aNodeNo == FROM_NODE_NO ? TO_NODE_NO : FROM_NODE_NO;
}

QString TDbQvxSegments::GetNotUsedNode() const
{
    if (!FromNodeUsed)
        return FROM_NODE_NO;
    if (!ToNodeUsed)
        return TO_NODE_NO;
    return {};
}

QString TDbQvxSegments::GetShowStr() const
{
    return JoinDisplayRow({Segment_Name, Description, QString(), QStringLiteral("?"), Segregation_Code, QString(),
                           FormatFloat3(Max_Fill_Factor), QString(), FROM_NODE_NO, FROM_NODE_LOCATION, TO_NODE_NO,
                           TO_NODE_LOCATION, FormatFloat3(WIDTH), FormatFloat3(DEPTH), FormatFloat3(DIAMETER),
                           FormatFloat3(FRAME_WIDTH), FormatFloat3(FRAME_DEPTH), QString::number(FRAME_COUNT),
                           FormatFloat3(NORMAL_LOAD)});
}

bool TDbNode::DataChangedDb() const
{
    return NewData.NODE_NO != NODE_NO || NewData.DESCRIPTION != DESCRIPTION || NewData.LOCATION_CODE != LOCATION_CODE
           || NewData.X != X || NewData.Y != Y || NewData.Z != Z;
}

bool TDbNode::DataChangedUser(const TNodeNewData &aOldData) const
{
    return NewData.DESCRIPTION != aOldData.DESCRIPTION || NewData.LOCATION_CODE != aOldData.LOCATION_CODE
           || NewData.X != aOldData.X || NewData.Y != aOldData.Y || NewData.Z != aOldData.Z;
}

QString TDbNode::GetShowStr() const
{
    return JoinDisplayRow({NODE_NO, LOCATION_CODE, DESCRIPTION, FormatFloat3(X), FormatFloat3(Y), FormatFloat3(Z)});
}
