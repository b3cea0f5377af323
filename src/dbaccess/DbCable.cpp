#include "DbCable.h"

#include "DbError.h"
#include "StringUtils.h"

namespace {
QString unknownStatusMessage()
{
    return QStringLiteral("Error: Unknown Status");
}
} // namespace

QStringList SplitHistoryLines(const QString &aText)
{
    QStringList lines = aText.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TDbCable::TSignature TDbCable::signature(int aStatusIndex)
{
    switch (aStatusIndex) {
    case csROU: return {&StRoutedBy, &StRoutedDate};
    case csREL: return {&StReleasedBy, &StReleasedDate};
    case csPSS: return {&StPullCardSentBy, &StPullCardSentDate};
    case csTSS: return {&StTerminalCardSentBy, &StTerminalCardSentDate};
    case csPULL: return {&StPulledBy, &StPulledDate};
    case csTF: return {&StTerminatedFromBy, &StTerminatedFromDate};
    case csTT: return {&StTerminatedToBy, &StTerminatedToDate};
    case csTST: return {&StTestedBy, &StTestedDate};
    case csINST: return {&StInstalledBy, &StInstalledDate};
    case csAPP: return {&StApprovedBy, &StApprovedDate};
    case csDEL: return {&StDeletedBy, &StDeleteDate};
    case csSUS: return {&StSuspendedBy, &StSuspendedDate};
    case csSPA: return {&StSparedBy, &StSparedDate};
    case csSPC: return {&StSpecialBy, &StSpecialDate};
    case csDEF: return {&StDefectiveBy, &StDefectiveDate};
    case csPW: return {&StPreWiredBy, &StPreWiredDate};
    default: return {nullptr, nullptr};
    }
}

void TDbCable::SetStatusSignature(int aStatusIndex, const QString &aBy, const QDateTime &aDate)
{
    const TSignature pair = signature(aStatusIndex);
    if (!pair.by)
        throw TDbError(TDbErrorKind::Usage, unknownStatusMessage());
    *pair.by = TrimText(aBy);
    *pair.date = aDate;
    StatusSet[size_t(aStatusIndex)] = !pair.by->isEmpty();
}

void TDbCable::GetStatusSignatureDate(int aStatusIndex, QString &aBy, QDateTime &aDate) const
{
    // DEL has a pair, but the status panel never asks for it.
    const TSignature pair = aStatusIndex == csDEL ? TSignature{nullptr, nullptr}
                                                  : const_cast<TDbCable *>(this)->signature(aStatusIndex);
    if (!pair.by)
        throw TDbError(TDbErrorKind::Usage, unknownStatusMessage());
    aBy = *pair.by;
    aDate = *pair.date;
}

QString TDbCable::GetMainStatus() const
{
    return MainStatusOf(StatusSet);
}

int TDbCable::CableStatusType() const
{
    return CableStatusIndexOf(CABLE_STATUS);
}

double TDbCable::GetTotalLen() const
{
    if (INSTALLED_LEN > 0)
        return INSTALLED_LEN;
    if (PULLED_LEN > 0)
        return PULLED_LEN;
    if (ROUTED_LEN > 0)
        return ROUTED_LEN + FROM_TARA_LEN + TO_TARA_LEN;
    return ESTIMATED_LEN;
}

QStringList TDbCable::GetStatushistList() const
{
    return SplitHistoryLines(StHistory);
}

QString TDbCable::GetFromTaraLenAsM() const { return FormatFloat3(FROM_TARA_LEN); }
QString TDbCable::GetToTaraLenAsM() const { return FormatFloat3(TO_TARA_LEN); }
QString TDbCable::GetMaxLenAsM() const { return FormatFloat3(MAX_LEN); }
QString TDbCable::GetEstimatedLenAsM() const { return FormatFloat3(ESTIMATED_LEN); }
QString TDbCable::GetRoutedLenAsM() const { return FormatFloat3(ROUTED_LEN); }
QString TDbCable::GetRoutedTaraLenAsM() const { return FormatFloat3(ROUTED_LEN + FROM_TARA_LEN + TO_TARA_LEN); }
QString TDbCable::GetPulledLenAsM() const { return FormatFloat3(PULLED_LEN); }
QString TDbCable::GetInstalledLenAsM() const { return FormatFloat3(INSTALLED_LEN); }
QString TDbCable::GetCurrCorrFactorAsStr() const { return FormatFloat3(CURR_CORR_FACTOR); }
QString TDbCable::GetPowerFactorAsStr() const { return FormatFloat3(POWER_FACTOR); }
QString TDbCable::GetStartPowerFactorAsStr() const { return FormatFloat3(START_POWER_FACTOR); }
QString TDbCable::GetVoltageAsStr() const { return FormatFloat3(VOLTAGE); }
QString TDbCable::GetStartCurrentFactorAsStr() const { return FormatFloat3(START_CURRENT_FACTOR); }
QString TDbCable::GetCurrentAsStr() const { return FormatFloat3(CURRENT); }
QString TDbCable::GetMaxVdAsStr() const { return FormatFloat3(MAX_VD); }
QString TDbCable::GetMaxStartVdAsStr() const { return FormatFloat3(MAX_START_VD); }

QString TDbCableTag::GetRemarkOneString() const
{
    QString text = REMARK;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    text.replace(QLatin1Char('\n'), QStringLiteral(", "));
    text.replace(QLatin1Char('\r'), QStringLiteral(", "));
    return text;
}

QStringList TDbCableTag::GetRemarkList() const
{
    return SplitHistoryLines(REMARK);
}

QStringList TDbCableTag::GetOperationStatushistList() const
{
    return SplitHistoryLines(OP_STATUS_HIST);
}

void TDbCableTag::GetOperationStatushistLast(QString &aDate, QString &aUser, QString &aMessage) const
{
    aDate.clear();
    aUser.clear();
    aMessage.clear();
    const QStringList lines = GetOperationStatushistList();
    if (lines.isEmpty())
        return;
    QString row = lines.last();
    ExtractQuotedField(row, aDate);
    ExtractQuotedField(row, aUser);
    ExtractQuotedField(row, aMessage);
}

QString TDbCableTag::GetShowStr(const QString &aTypeDescription, const QString &aArticleNumber) const
{
    QString lastDate;
    QString lastUser;
    QString lastMessage;
    GetOperationStatushistLast(lastDate, lastUser, lastMessage);
    const QStringList fields{
        CABLE_NAME, DESCRIPTION, CABLE_TYPE, aTypeDescription, CABLE_STATUS, SEGREGATION_CODE,
        PROJECT_CODE, SYSTEM_NO, DISCIPLINE_CODE, CONTRACTOR_CODE,
        FROM_TAG_NO, FROM_TAG_DESC, FROM_TAG_LOC, FROM_NODE_NO, FROM_NODE_LOC, GetFromTaraLenAsM(),
        TO_TAG_NO, TO_TAG_DESC, TO_TAG_LOC, TO_NODE_NO, TO_NODE_LOC, GetToTaraLenAsM(),
        GetMaxLenAsM(), GetEstimatedLenAsM(), GetRoutedLenAsM(), GetRoutedTaraLenAsM(), GetPulledLenAsM(),
        GetInstalledLenAsM(),
        GetCurrCorrFactorAsStr(), QString::number(PHASES), GetPowerFactorAsStr(), GetVoltageAsStr(),
        GetCurrentAsStr(), FormatFloat3(CALC_VD_NORMAL), GetMaxVdAsStr(), GetMaxStartVdAsStr(),
        GetStartPowerFactorAsStr(), GetStartCurrentFactorAsStr(), FormatFloat3(START_CURRENT_FACTOR * CURRENT),
        FormatFloat3(CALC_VD_START),
        lastDate, lastUser, lastMessage,
        Modify.GetInsertedDateAsStr(), Modify.INSERTED_BY, Modify.GetUpdatedDateAsStr(), Modify.UPDATED_BY,
        aArticleNumber};
    return JoinDisplayRow(fields);
}
