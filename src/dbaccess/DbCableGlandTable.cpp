#include "DbCableGlandTable.h"

#include "DbUnit.h"

namespace {
const QStringList kMeasureColumns{QStringLiteral("THREAD_SIZE_METR"), QStringLiteral("THREAD_SIZE_INCH"),
                                  QStringLiteral("I_DIAM_MIN"),       QStringLiteral("I_DIAM_MAX"),
                                  QStringLiteral("O_DIAM_MIN"),       QStringLiteral("O_DIAM_MAX")};

void bindMeasures(TQvxSQLQuery &aQuery, const QStringList &aValues)
{
    for (int i = 0; i < kMeasureColumns.size(); ++i)
        aQuery.SetStringParamWNull(kMeasureColumns.at(i), aValues.at(i));
}

QString joinedParams(const QStringList &aColumns, const QString &aPattern)
{
    QStringList parts;
    for (const QString &column : aColumns)
        parts << aPattern.arg(column);
    return parts.join(QStringLiteral(", "));
}
} // namespace

std::unique_ptr<TDbCableGland> TDbCableGlandTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto gland = std::make_unique<TDbCableGland>();
    gland->GLAND_SEQ_NO = AQuery.asInteger(QStringLiteral("GLAND_SEQ_NO"));
    gland->GLAND_TYPE = AQuery.asString(QStringLiteral("GLAND_TYPE"));
    gland->GLAND_SIZE = AQuery.asString(QStringLiteral("GLAND_SIZE"));
    gland->THREAD_SIZE_METR = AQuery.asString(QStringLiteral("THREAD_SIZE_METR"));
    gland->THREAD_SIZE_INCH = AQuery.asString(QStringLiteral("THREAD_SIZE_INCH"));
    gland->I_DIAM_MIN = AQuery.asString(QStringLiteral("I_DIAM_MIN"));
    gland->I_DIAM_MAX = AQuery.asString(QStringLiteral("I_DIAM_MAX"));
    gland->O_DIAM_MIN = AQuery.asString(QStringLiteral("O_DIAM_MIN"));
    gland->O_DIAM_MAX = AQuery.asString(QStringLiteral("O_DIAM_MAX"));
    ReadModify(AQuery, gland->Modify);
    return gland;
}

std::unique_ptr<TDbCableGland> TDbCableGlandTable::First(const QString &aWhere,
                                                         const std::function<void(TQvxSQLQuery &)> &aBind) const
{
    return Guarded(QStringLiteral("Get : "), std::unique_ptr<TDbCableGland>(), [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM CABLE_GLAND WHERE ") + aWhere
                      + QStringLiteral(" ORDER BY GLAND_SEQ_NO"));
        aBind(*query);
        query->open();
        return GetDbData(*query);
    });
}

std::unique_ptr<TDbCableGland> TDbCableGlandTable::Get(const QString &AGlandType, const QString &AGlandSize) const
{
    return First(QStringLiteral("GLAND_TYPE = :TYPE AND GLAND_SIZE = :SIZE"), [&](TQvxSQLQuery &aQuery) {
        aQuery.setStringParam(QStringLiteral("TYPE"), AGlandType);
        aQuery.setStringParam(QStringLiteral("SIZE"), AGlandSize);
    });
}

std::unique_ptr<TDbCableGland> TDbCableGlandTable::GetBySeqNo(int AGlandSeqNo) const
{
    return First(QStringLiteral("GLAND_SEQ_NO = :SEQ"),
                 [&](TQvxSQLQuery &aQuery) { aQuery.setIntParam(QStringLiteral("SEQ"), AGlandSeqNo); });
}

bool TDbCableGlandTable::Exists(const QString &AGlandType, const QString &AGlandSize) const
{
    return Get(AGlandType, AGlandSize) != nullptr;
}

int TDbCableGlandTable::Add(const QString &AGlandType, const QString &AGlandSize, const QString &AThredSizeMetr,
                            const QString &AThredSizeInch, const QString &AIDiamMin, const QString &AIDiamMax,
                            const QString &AODiamMin, const QString &AODiamMax) const
{
    return Guarded(QStringLiteral("Add : "), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("INSERT INTO CABLE_GLAND (GLAND_TYPE, GLAND_SIZE, %1, INSERTED_DATE, INSERTED_BY, "
                                     "UPDATED_DATE, UPDATED_BY) VALUES (:GLAND_TYPE, :GLAND_SIZE, %2, %3, :pUSER, %3, :pUSER)")
                          .arg(kMeasureColumns.join(QStringLiteral(", ")), joinedParams(kMeasureColumns, QStringLiteral(":%1")),
                               Db.dialect().now()));
        query->setStringParam(QStringLiteral("GLAND_TYPE"), AGlandType);
        query->SetStringParamWNull(QStringLiteral("GLAND_SIZE"), AGlandSize);
        bindMeasures(*query, {AThredSizeMetr, AThredSizeInch, AIDiamMin, AIDiamMax, AODiamMin, AODiamMax});
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->exec();
        return 0;
    });
}

int TDbCableGlandTable::Update(int AGlandSeqNo, const QString &AThredSizeMetr, const QString &AThredSizeInch,
                               const QString &AIDiamMin, const QString &AIDiamMax, const QString &AODiamMin,
                               const QString &AODiamMax) const
{
    return Guarded(QStringLiteral("update : "), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("UPDATE CABLE_GLAND SET %1, UPDATED_DATE = %2, UPDATED_BY = :pUSER "
                                     "WHERE GLAND_SEQ_NO = :SEQ")
                          .arg(joinedParams(kMeasureColumns, QStringLiteral("%1 = :%1")), Db.dialect().now()));
        bindMeasures(*query, {AThredSizeMetr, AThredSizeInch, AIDiamMin, AIDiamMax, AODiamMin, AODiamMax});
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->setIntParam(QStringLiteral("SEQ"), AGlandSeqNo);
        query->exec();
        return 0;
    });
}

bool TDbCableGlandTable::IsUsed(int AGlandSeqNo) const
{
    auto query = CreateQuery();
    query->setSql(QStringLiteral("SELECT 1 FROM CABLE WHERE FROM_GLAND_SEQ_NO = :SEQ OR TO_GLAND_SEQ_NO = :SEQ"));
    query->setIntParam(QStringLiteral("SEQ"), AGlandSeqNo);
    query->open();
    return !query->eof();
}

bool TDbCableGlandTable::Used(int AGlandSeqNo) const
{
    return Guarded(QStringLiteral("Used : "), true, [&] { return IsUsed(AGlandSeqNo); });
}

bool TDbCableGlandTable::Delete(int AGlandSeqNo) const
{
    return Guarded(QStringLiteral("Delete : "), false, [&] {
        if (IsUsed(AGlandSeqNo))
            throw TDbError(TDbErrorKind::Usage, QStringLiteral("The gland is used by a cable and cannot be deleted."));
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM CABLE_GLAND WHERE GLAND_SEQ_NO = :SEQ"));
        query->setIntParam(QStringLiteral("SEQ"), AGlandSeqNo);
        query->exec();
        return true;
    });
}

TObjList<TDbCableGland> TDbCableGlandTable::LoadTable(const QString &AGlandType) const
{
    TObjList<TDbCableGland> list;
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM CABLE_GLAND WHERE GLAND_TYPE = :TYPE ORDER BY GLAND_SIZE"));
        query->setStringParam(QStringLiteral("TYPE"), AGlandType);
        query->open();
        for (; !query->eof(); query->next())
            list.push_back(GetDbData(*query));
        return true;
    });
    return list;
}

QStringList TDbCableGlandTable::LoadTableToCb(const QString &AGlandType) const
{
    QStringList sizes;
    for (const auto &gland : LoadTable(AGlandType))
        sizes << gland->GLAND_SIZE;
    SortStringsNatural(sizes);
    return sizes;
}
