#pragma once
// A segment: one lane of a cableway, reserved for one segregation and laid out by one
// installation method. Its class operations load, save, delete, count, copy and repair lanes.
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class TQvxSQLQuery;

class TSegment
{
public:
    virtual ~TSegment() = default;

    int SEGMENT_SEQ_NO = 0;
    double MAX_FILL_FACTOR = 0;
    QString SEGREGATION_CODE;
    QString DESCRIPTION;
    int INSTALLATION_REFERENCE_METHOD = 0;
    int CWY_SEQ_NO = 0;
    double CABLEWAY_FILL_PCT = 0;
    QString SEGMENT_NAME;
    QDateTime INSERTED_DATE;
    QDateTime UPDATED_DATE;
    QString INSERTED_BY;
    QString UPDATED_BY;

    // Key, name, description, cableway, segregation and method equal, the two shares within
    // 0.0001; the audit fields are not compared.
    bool EqualTo(const TSegment &aSegment) const;
};

class TSegmentUtils
{
public:
    // Found only with its cableway, node connection and both nodes; raises otherwise.
    static std::unique_ptr<TSegment> GetSegmentFromDb(const QSqlDatabase &aCon, int aSeqNo);
    static std::unique_ptr<TSegment> GetData(const TQvxSQLQuery &aQ);
    // Fills the segment fields of aSegment from the current row.
    static void ReadData(const TQvxSQLQuery &aQ, TSegment &aSegment);
    static void SaveSegment(const QSqlDatabase &aCon, TSegment &aSegment);
    // Only while the row carries the stamp aSegment was loaded with, which then takes the new
    // one; a change or delete by another session since is refused naming who and when.
    static void UpdateSegment(const QSqlDatabase &aCon, TSegment &aSegment);
    // The route rows through the segment, then the segment, in one transaction; a segment no
    // longer there is refused. The routed lengths of the cables concerned are the caller's to
    // recompute.
    static void Delete(const QSqlDatabase &aCon, int aSegment_Seq_No);
    static bool IsSegmentUsed(const QSqlDatabase &aCon, int aSegment_Seq_No);
    // All segments with ASeg empty, else those of the segregation ASeg (trimmed).
    static int GetSegmentCount(const QSqlDatabase &aCon, const QString &ASeg);
    // A header line, then one "#"-separated display row per segment that no route uses.
    static QStringList GetSegmentsNotUsed(const QSqlDatabase &aCon);
    // Copies every lane of one cableway onto another; position i of the new list is the copy
    // of position i of the old one.
    static void CopySegmentsForCableway(const QSqlDatabase &aCon, int aOldCWY_Seq_No, int aNewCWY_Seq_No,
                                        QList<int> *aOldSegmentSeqNos, QList<int> *aNewSegmentSeqNos);
    // Narrows the widest lane by 1 mm of a type aCWT_Width mm wide; refuses a width of 0 or
    // less and a lane that would go below 0.
    static void DecrementLargestSegmentBy1mm(const QSqlDatabase &aCon, int aCwy_Seq_No, float aCWT_Width);
    // Methods the cableway shape does not allow: Area on shape Width becomes One layer, any
    // one-layer method on shapes Diameter and Frame becomes Area.
    static void ValidateSegmentInstallationReferenceMethod(const QSqlDatabase &aConnection);
    // The entries a method list offers for a shape: (name, method); a combo box fills from it.
    static QList<std::pair<QString, int>> InstallationMethodsForShape(int aShape);
    // Not implemented: raises "Function is not implemented yet.".
    static void UpdateToDefaultFillAndWeightFactors(const QSqlDatabase &aCon);
};
