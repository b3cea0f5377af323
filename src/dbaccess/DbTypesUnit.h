#pragma once
// The record classes that the table gateways return, one per table or view, their fields named
// after the columns. Whoever receives a record owns it. Cables and users have units of their own.
#include "DbCable.h"
#include "DbModify.h"
#include "DbUser.h"

#include <QSqlDatabase>
#include <QString>

enum class TCategory { caCable, caEqu, caCW, caNode };
enum class TSide { siNone, siFrom, siTo };

class TDbProject : public TBaseDbObject
{
public:
    QString PROJECT_CODE;
    QString DESCRIPTION;
};

class TDbLocation : public TBaseDbObject
{
public:
    QString LOCATION_CODE;
    QString DESCRIPTION;
    QString POSITION;
};

class TDbFuncSystem : public TBaseDbObject
{
public:
    QString SYSTEM_NO;
    QString DESCRIPTION;
};

class TDbDiscipline : public TBaseDbObject
{
public:
    QString DISCIPLINE_CODE;
    QString DESCRIPTION;
};

class TDbContractor : public TBaseDbObject
{
public:
    QString CONTRACTOR_CODE;
    QString DESCRIPTION;
};

class TDbSegregation : public TBaseDbObject
{
public:
    QString SEGREGATION_CODE;
    int SEGREGATION_SEQ_NO = 0;
    QString DESCRIPTION;
    int CCO_SEQ_NO = -1;
    int SORT_ORDER = 0;
};

class TDbCableType : public TBaseDbObject
{
public:
    QString CABLE_TYPE;
    QString DESCRIPTION;
    QString SHEATH_COLOR;
    QString SUPPLIER;
    QString SUPP_TYPE_NO;
    QString ARTICLE_NUMBER;
    int CABLE_SPEC_SEQ_NO = 0;
    double MAX_DRUM_LENGTH = 0;
    double DRUM_LENGTH_MARGIN_PCT = 0;
};

class TDbCableSpec : public TBaseDbObject
{
public:
    QString CABLE_SPEC_CODE;
    int CABLE_SPEC_SEQ_NO = 0;
    QString DESCRIPTION;
    int NBR_GROUPS = 0;
    int NBR_WIRES = 0;
    float CROSS_SEC_SIZE = 0;
    QString WIRE_COLOR_CODE;
    int COMMEN_SCR = 0;
    int IND_SCR = 0;
    double BLOCK_WIDTH = 0;
    double BLOCK_DEPTH = 0;
    double O_DIAM = 0;
    double U_DIAM = 0;
    double SPACING = 0;
    double WEIGHT = 0;
    float CURRENT_RATING = 0;
    float MAX_TEMP = 0;
    double RESISTANCE_80 = 0;
    double REACTANCE = 0;
    double TEMP_CO = 0;

    // aYes and aNo are the screen texts for the two screen columns.
    QString GetShowStr(const QString &aYes = QStringLiteral("Yes"), const QString &aNo = QStringLiteral("No")) const;
};

class TDbCableSpecWire : public TBaseDbObject
{
public:
    int CAB_SPEC_W_SEQ_NO = -1;
    QString CABLE_SPEC_CODE;
    QString WIRE_GROUP;
    QString WIRE_NO;
    QString WIRE_COLOR;

    QString GetShowStr() const;
};

class TDbCableWire : public TBaseDbObject
{
public:
    int CABLE_WIRE_SEQ_NO = -1;
    int TAG_SEQ_NO = -1;
    QString WIRE_GROUP;
    QString WIRE_NO;
    QString WIRE_COLOR;

    QString GetGroup() const { return WIRE_GROUP; }
    QString GetShowStr() const;
};

class TDbCableWireColor : public TBaseDbObject
{
public:
    QString WIRE_COLOR;
    QString DESCRIPTION;
};

class TDbCableGlandType : public TBaseDbObject
{
public:
    QString GLAND_TYPE;
    QString DESCRIPTION;
};

class TDbCableGland : public TBaseDbObject
{
public:
    int GLAND_SEQ_NO = -1;
    QString GLAND_TYPE;
    QString GLAND_SIZE;
    QString THREAD_SIZE_METR;
    QString THREAD_SIZE_INCH;
    QString I_DIAM_MIN;
    QString I_DIAM_MAX;
    QString O_DIAM_MIN;
    QString O_DIAM_MAX;

    QString GetShowStr() const;
};

class TDBConn : public TBaseDbObject
{
public:
    int FROM_TERM_SEQ_NO = -1;
    QString FROM_CONN_POINT;
    int TO_TERM_SEQ_NO = -1;
    QString TO_CONN_POINT;
    int CABLE_WIRE_SEQ_NO = -1;
    QString DIRECTION;
};

class TDbTagCategory : public TBaseDbObject
{
public:
    QString TAG_CATEGORY;
    QString DESCRIPTION;
};

class TDBTagDoc : public TBaseDbObject
{
public:
    int TAG_SEQ_NO = 0;
    int FILE_NO = 0;
    QString FILE_NAME;
    QString DESCRIPTION;
    QString PARAM;
    QString TAG_CATEGORY;
};

// What the user typed for a tag on the equipment page.
struct TTagNewData {
    QString TAG_NO;
    QString DESCRIPTION;
    QString LOCATION_CODE;
    QString PROJECT_CODE;
    QString CONTRACTOR_CODE;
    QString DISCIPLINE_CODE;
    QString SYSTEM_NO;
    QString REMARK;
};

class TDbTag : public TBaseDbObject
{
public:
    int TAG_SEQ_NO = -1;
    QString TAG_NO;
    QString DESCRIPTION;
    QString TAG_CATEGORY;
    QString TAG_TYPE;
    QString LOCATION_CODE;
    QString PROJECT_CODE;
    QString CONTRACTOR_CODE;
    QString SYSTEM_NO;
    QString DISCIPLINE_CODE;
    QString REMARK;
    QString OP_STATUS_HIST;
    QString OpStLastDate;
    QString OpStLastUser;
    QString OpStLastMsg;
    TTagNewData NewData;

    // Whether NewData differs from the stored fields (all eight, texts exactly).
    bool DataChangedDb() const;
    // Whether NewData differs from an older copy, TAG_NO aside.
    bool DataChangedUser(const TTagNewData &aOldData) const;
    QString GetShowStr() const;
};

class TDBTermRow : public TBaseDbObject
{
public:
    int TAG_SEQ_NO = 0;
    int TERM_ROW_SEQ_NO = 0;
    QString TERM_ROW_ID1;
    QString TERM_ROW_ID2;
    QString TERM_ROW_ID3;
    QString DESCRIPTION;
    QString ALT_NAME;
    QString ORDER_NO;
    int ROW_CATEGORY = 0;
    QString REMARK;

    // ID1, then "/" ID2, then "/" ID3, each part only when set (an empty ID2 before a set ID3
    // leaves "//"); ALT_NAME wins.
    QString GetId() const;
};

class TDBTermPoint : public TBaseDbObject
{
public:
    int TERM_SEQ_NO = 0;
    int TERM_ROW_SEQ_NO = 0;
    QString TERM_NO;
    QString TERM_ALPHA_CODE;
    QString TERM_NO_DESC;

    QString GetTermNoDesc() const;
    QString GetTermNoAndDesc() const;
    // TERM_NO as an integer (0 when it is none), cached once above 0.
    int GetIntTermNo();
    // Stores the description, or clears it when it only repeats TERM_NO.
    void SetTermNoDesc(const QString &aNewDesc);

private:
    int FIntTermNo = 0;
};

class TDbSegment : public TBaseDbObject
{
public:
    TDbSegment() = default;
    explicit TDbSegment(const QSqlDatabase &aConn) : FConnection(aConn) {}

    QSqlDatabase FConnection;
    bool FHasDbLock = false;
    int Segment_Seq_No = -1;
    QString Segment_Name;
    QString Description;
    double Max_Fill_Factor = -1;
    int From_Node_Seq_No = -1;
    int To_Node_Seq_No = -1;
    QString Segregation_Code;
    int Installation_Reference_Method = 0;
    bool FromNodeUsed = false;
    bool ToNodeUsed = false;
    float DefFillFactor = -1;
    float DefWeightFactor = -1;
    float CalcLen = -1;
};

class TDbQvxSegments : public TDbSegment
{
public:
    using TDbSegment::TDbSegment;

    int CWY_SEQ_NO = -1;
    int CWT_SEQ_NO = 0;
    QString CWT_NAME;
    QString FROM_NODE_NO;
    QString FROM_NODE_LOCATION;
    QString TO_NODE_NO;
    QString TO_NODE_LOCATION;
    double WIDTH = -1;
    double DEPTH = -1;
    double DIAMETER = -1;
    double FRAME_WIDTH = -1;
    double FRAME_DEPTH = -1;
    int FRAME_COUNT = 1;
    double NORMAL_LOAD = -1;

    QString GetOppositeNode(const QString &aNodeNo) const;
    QString GetNotUsedNode() const;
    QString GetShowStr() const;
};

class TDbQvxSegmentsCad : public TDbSegment
{
public:
    using TDbSegment::TDbSegment;

    QString FROM_NODE_NO;
    QString FROM_NODE_LOCATION;
    double FROM_NODE_X = 0;
    double FROM_NODE_Y = 0;
    double FROM_NODE_Z = 0;
    QString TO_NODE_NO;
    QString TO_NODE_LOCATION;
    double TO_NODE_X = 0;
    double TO_NODE_Y = 0;
    double TO_NODE_Z = 0;
    int CWY_SEQ_NO = 0;
    int NCO_SEQ_NO = 0;
    QString NCO_NAME;
};

// What the user typed for a node on the node page.
struct TNodeNewData {
    QString NODE_NO;
    QString DESCRIPTION;
    QString LOCATION_CODE;
    double X = 0;
    double Y = 0;
    double Z = 0;
};

class TDbNode : public TBaseDbObject
{
public:
    int NODE_SEQ_NO = -1;
    QString NODE_NO;
    QString DESCRIPTION;
    QString LOCATION_CODE;
    double X = -1;
    double Y = -1;
    double Z = -1;
    TNodeNewData NewData;

    bool DataChangedDb() const;
    bool DataChangedUser(const TNodeNewData &aOldData) const;
    QString GetShowStr() const;
};

class TDbQvxCableRoute : public TBaseDbObject
{
public:
    QString CABLE_NAME;
    QString SEGMENT_NAME;
    QString NCO_NAME;
    QString FROM_NODE_NO;
    QString TO_NODE_NO;
    QString SEGREGATION_CODE;
    double LENGTH = 0;
    int CABLE_SEQ_NO = -1;
    int SEGMENT_SEQ_NO = -1;
    int ORDER_NO = -1;
    QString OrderFromNodeNo;
    QString OrderToNodeNo;
    int installation_reference_method = 0;
};

class TDbMessage : public TBaseDbObject
{
public:
    int ID = -1;
    QString TEXT;
    QString DESCRIPTION;
};
