#pragma once
// Gateway of CABLE_GLAND: the glands (cable entries) of the project, each of a gland type and a
// size. Cables name the glands at their two ends by GLAND_SEQ_NO.
#include "DbTable.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

#include <functional>

class TDbCableGlandTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    std::unique_ptr<TDbCableGland> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDbCableGland> Get(const QString &AGlandType, const QString &AGlandSize) const;
    std::unique_ptr<TDbCableGland> GetBySeqNo(int AGlandSeqNo) const;
    bool Exists(const QString &AGlandType, const QString &AGlandSize) const;
    // The type is written as passed, every other empty text as NULL.
    int Add(const QString &AGlandType, const QString &AGlandSize, const QString &AThredSizeMetr,
            const QString &AThredSizeInch, const QString &AIDiamMin, const QString &AIDiamMax,
            const QString &AODiamMin, const QString &AODiamMax) const;
    // Thread and diameter texts only; type and size stay.
    int Update(int AGlandSeqNo, const QString &AThredSizeMetr, const QString &AThredSizeInch,
               const QString &AIDiamMin, const QString &AIDiamMax, const QString &AODiamMin,
               const QString &AODiamMax) const;
    // A cable has the gland at either end; true also when the test fails.
    bool Used(int AGlandSeqNo) const;
    // Refused while a cable uses the gland.
    bool Delete(int AGlandSeqNo) const;
    // The glands of one type in the text order of their sizes.
    TObjList<TDbCableGland> LoadTable(const QString &AGlandType) const;
    // The sizes of one type for a selection box, in natural order (M9 before M12).
    QStringList LoadTableToCb(const QString &AGlandType) const;

private:
    std::unique_ptr<TDbCableGland> First(const QString &aWhere, const std::function<void(TQvxSQLQuery &)> &aBind) const;
    bool IsUsed(int AGlandSeqNo) const;
};
