#pragma once
// The record of a CABLE row with its status signatures, and of a QVX_CABLE_TAG row (the cable
// with the names of its tags, nodes, glands and drum).
#include "CableStatus.h"
#include "DbModify.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <array>
#include <memory>

class TDbCable : public TBaseDbObject
{
public:
    int CABLE_SEQ_NO = -1;
    QString CABLE_TYPE;
    QString CABLE_TYPE_DESC;
    QString CABLE_STATUS;
    QString SEGREGATION_CODE;
    int FROM_TAG_SEQ_NO = -1;
    int TO_TAG_SEQ_NO = -1;
    int FROM_NODE_SEQ_NO = -1;
    int TO_NODE_SEQ_NO = -1;
    int FROM_GLAND_SEQ_NO = -1;
    int TO_GLAND_SEQ_NO = -1;
    int CABLE_DRUM_SEQ_NO = 0;
    double FROM_TARA_LEN = -1;
    double TO_TARA_LEN = -1;
    double MAX_LEN = -1;
    double ESTIMATED_LEN = -1;
    double ROUTED_LEN = -1;
    double PULLED_LEN = -1;
    double INSTALLED_LEN = -1;
    double CURR_CORR_FACTOR = 1;
    int PHASES = 0;
    double POWER_FACTOR = 1;
    double VOLTAGE = 0;
    double CURRENT = 0;
    double MAX_VD = 0;
    double MAX_START_VD = 0;
    double CALC_VD_NORMAL = 0;
    double CALC_VD_START = 0;
    double START_POWER_FACTOR = 0;
    double START_CURRENT_FACTOR = 0;
    QString SHEATH_COLOR;
    QString CONN_REMARK;

    // The 16 signature pairs: the signer's user id and the server time of the signing.
    QString StRoutedBy;            QDateTime StRoutedDate;
    QString StReleasedBy;          QDateTime StReleasedDate;
    QString StPullCardSentBy;      QDateTime StPullCardSentDate;
    QString StTerminalCardSentBy;  QDateTime StTerminalCardSentDate;
    QString StPulledBy;            QDateTime StPulledDate;
    QString StTerminatedFromBy;    QDateTime StTerminatedFromDate;
    QString StTerminatedToBy;      QDateTime StTerminatedToDate;
    QString StTestedBy;            QDateTime StTestedDate;
    QString StInstalledBy;         QDateTime StInstalledDate;
    QString StApprovedBy;          QDateTime StApprovedDate;
    QString StDeletedBy;           QDateTime StDeleteDate;
    QString StSuspendedBy;         QDateTime StSuspendedDate;
    QString StSparedBy;            QDateTime StSparedDate;
    QString StSpecialBy;           QDateTime StSpecialDate;
    QString StDefectiveBy;         QDateTime StDefectiveDate;
    QString StPreWiredBy;          QDateTime StPreWiredDate;

    // By status index; only the 16 signed statuses are ever set.
    std::array<bool, kCableStatusCount> StatusSet{};
    QString StHistory; // ST_HIST

    // Stores the signature of a signed status as read from its two columns; a signer of blanks
    // only counts as not signed. Raises for a status without signature.
    void SetStatusSignature(int aStatusIndex, const QString &aBy, const QDateTime &aDate);

    QString GetFromTaraLenAsM() const;
    QString GetToTaraLenAsM() const;
    QString GetMaxLenAsM() const;
    QString GetEstimatedLenAsM() const;
    QString GetRoutedLenAsM() const;
    QString GetRoutedTaraLenAsM() const; // routed plus both tara lengths
    QString GetPulledLenAsM() const;
    QString GetInstalledLenAsM() const;
    QString GetCurrCorrFactorAsStr() const;
    QString GetPowerFactorAsStr() const;
    QString GetStartPowerFactorAsStr() const;
    QString GetVoltageAsStr() const;
    QString GetStartCurrentFactorAsStr() const;
    QString GetCurrentAsStr() const;
    QString GetMaxVdAsStr() const;
    QString GetMaxStartVdAsStr() const;

    // The best known length: installed, else pulled, else routed plus tara, else estimated.
    double GetTotalLen() const;
    QStringList GetStatushistList() const;

    QString GetMainStatus() const;
    // Index of CABLE_STATUS among the 21 codes (exact); kUnknownCableStatus when none.
    int CableStatusType() const;
    // The signature pair of the statuses the status panel shows; raises "Error: Unknown Status"
    // for 0, 8, 11 to 13 and 15.
    void GetStatusSignatureDate(int aStatusIndex, QString &aBy, QDateTime &aDate) const;

private:
    struct TSignature {
        QString *by;
        QDateTime *date;
    };
    TSignature signature(int aStatusIndex);
};

class TDbCableTag : public TDbCable
{
public:
    QString CABLE_NAME;
    QString DESCRIPTION;
    QString PROJECT_CODE;
    QString CONTRACTOR_CODE;
    QString SYSTEM_NO;
    QString DISCIPLINE_CODE;
    QString FROM_TAG_NO;
    QString FROM_TAG_DESC;
    QString FROM_TAG_LOC;
    QString FROM_NODE_NO;
    QString FROM_NODE_LOC;
    QString TO_TAG_NO;
    QString TO_TAG_DESC;
    QString TO_TAG_LOC;
    QString TO_NODE_NO;
    QString TO_NODE_LOC;
    QString CABLE_DRUM_NAME;
    QString REMARK;
    QString OP_STATUS_HIST;
    QString OpStLastDate;
    QString OpStLastUser;
    QString OpStLastMsg;
    QString FROM_GLAND_TYPE;
    QString FROM_GLAND_SIZE;
    QString TO_GLAND_TYPE;
    QString TO_GLAND_SIZE;
    int INSTALLATION_REFERENCE_METHOD = 0;
    // Node seq nos of the route's via nodes; empty until filled.
    std::unique_ptr<QList<int>> via_nodes;

    QString GetRemarkOneString() const; // line breaks replaced by ", "
    QStringList GetRemarkList() const;
    QStringList GetOperationStatushistList() const;
    // The three "#"-separated fields of the last line of OP_STATUS_HIST; empty when none.
    void GetOperationStatushistLast(QString &aDate, QString &aUser, QString &aMessage) const;
    // The display row of the cable lists; aTypeDescription and aArticleNumber come from the
    // cable-type cache of the caller.
    QString GetShowStr(const QString &aTypeDescription, const QString &aArticleNumber) const;
};

// Lines of a history text cut at CR LF; a text ending in CR LF gives no empty last line.
QStringList SplitHistoryLines(const QString &aText);
