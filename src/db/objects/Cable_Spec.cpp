#include "Cable_Spec.h"

#include "DbModify.h"
#include "ObjectError.h"
#include "DbTextParam.h"
#include "ObjectSql.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <algorithm>
#include <cmath>

namespace {
const QStringList kDataColumns{
    QStringLiteral("CABLE_SPEC_CODE"), QStringLiteral("DESCRIPTION"),   QStringLiteral("NBR_GROUPS"),
    QStringLiteral("NBR_WIRES"),       QStringLiteral("CROSS_SEC_SIZE"), QStringLiteral("WIRE_COLOR_CODE"),
    QStringLiteral("COMMEN_SCR"),      QStringLiteral("IND_SCR"),        QStringLiteral("BLOCK_WIDTH"),
    QStringLiteral("BLOCK_DEPTH"),     QStringLiteral("O_DIAM"),         QStringLiteral("U_DIAM"),
    QStringLiteral("WEIGHT"),          QStringLiteral("CURRENT_RATING"), QStringLiteral("MAX_TEMP"),
    QStringLiteral("RESISTANCE_80"),   QStringLiteral("SPACING"),        QStringLiteral("REACTANCE"),
    QStringLiteral("TEMP_CO"),         QStringLiteral("INSTALLATION_REFERENCE_METHOD")};

void bindData(TQvxSQLQuery &aQuery, const TCable_Spec &aSpec)
{
    SetTextParam(aQuery, QStringLiteral("CABLE_SPEC_CODE"), TrimText(aSpec.Cable_Spec_Code));
    SetTextParam(aQuery, QStringLiteral("DESCRIPTION"), TrimText(aSpec.Description));
    aQuery.setIntParam(QStringLiteral("NBR_GROUPS"), aSpec.Nbr_Groups);
    aQuery.setIntParam(QStringLiteral("NBR_WIRES"), aSpec.Nbr_Wires);
    aQuery.setFloatParam(QStringLiteral("CROSS_SEC_SIZE"), aSpec.Cross_Sec_Size);
    SetTextParam(aQuery, QStringLiteral("WIRE_COLOR_CODE"), TrimText(aSpec.Wire_Color_Code));
    aQuery.setIntParam(QStringLiteral("COMMEN_SCR"), aSpec.Commen_Scr);
    aQuery.setIntParam(QStringLiteral("IND_SCR"), aSpec.Ind_Scr);
    aQuery.setFloatParam(QStringLiteral("BLOCK_WIDTH"), aSpec.Block_Width);
    aQuery.setFloatParam(QStringLiteral("BLOCK_DEPTH"), aSpec.Block_Depth);
    aQuery.setFloatParam(QStringLiteral("O_DIAM"), aSpec.O_diam);
    aQuery.setFloatParam(QStringLiteral("U_DIAM"), aSpec.U_diam);
    aQuery.setFloatParam(QStringLiteral("WEIGHT"), aSpec.Weight);
    aQuery.setFloatParam(QStringLiteral("CURRENT_RATING"), aSpec.Current_Rating);
    aQuery.setFloatParam(QStringLiteral("MAX_TEMP"), aSpec.Max_Temp);
    aQuery.setFloatParam(QStringLiteral("RESISTANCE_80"), aSpec.Resistance_80);
    aQuery.setFloatParam(QStringLiteral("SPACING"), aSpec.Spacing);
    aQuery.setFloatParam(QStringLiteral("REACTANCE"), aSpec.Reactance);
    aQuery.setFloatParam(QStringLiteral("TEMP_CO"), aSpec.Temp_Co);
    aQuery.setIntParam(QStringLiteral("INSTALLATION_REFERENCE_METHOD"), aSpec.Installation_Reference_Method);
}

// The data columns of the current row; texts as aText makes them.
void readData(const TQvxSQLQuery &aQuery, TCable_Spec &aSpec, QString (TQvxSQLQuery::*aText)(const QString &) const)
{
    aSpec.Cable_Spec_Seq_No = aQuery.asInteger(QStringLiteral("CABLE_SPEC_SEQ_NO"));
    aSpec.Cable_Spec_Code = (aQuery.*aText)(QStringLiteral("CABLE_SPEC_CODE"));
    aSpec.Description = (aQuery.*aText)(QStringLiteral("DESCRIPTION"));
    aSpec.Nbr_Groups = aQuery.asInteger(QStringLiteral("NBR_GROUPS"));
    aSpec.Nbr_Wires = aQuery.asInteger(QStringLiteral("NBR_WIRES"));
    aSpec.Cross_Sec_Size = float(aQuery.asFloat(QStringLiteral("CROSS_SEC_SIZE")));
    aSpec.Wire_Color_Code = (aQuery.*aText)(QStringLiteral("WIRE_COLOR_CODE"));
    aSpec.Commen_Scr = aQuery.asInteger(QStringLiteral("COMMEN_SCR"));
    aSpec.Ind_Scr = aQuery.asInteger(QStringLiteral("IND_SCR"));
    aSpec.Block_Width = aQuery.asFloat(QStringLiteral("BLOCK_WIDTH"));
    aSpec.Block_Depth = aQuery.asFloat(QStringLiteral("BLOCK_DEPTH"));
    aSpec.O_diam = aQuery.asFloat(QStringLiteral("O_DIAM"));
    aSpec.U_diam = aQuery.asFloat(QStringLiteral("U_DIAM"));
    aSpec.Weight = aQuery.asFloat(QStringLiteral("WEIGHT"));
    aSpec.Current_Rating = float(aQuery.asFloat(QStringLiteral("CURRENT_RATING")));
    aSpec.Max_Temp = float(aQuery.asFloat(QStringLiteral("MAX_TEMP")));
    aSpec.Resistance_80 = aQuery.asFloat(QStringLiteral("RESISTANCE_80"));
    aSpec.Spacing = aQuery.asFloat(QStringLiteral("SPACING"));
    aSpec.Reactance = aQuery.asFloat(QStringLiteral("REACTANCE"));
    aSpec.Temp_Co = aQuery.asFloat(QStringLiteral("TEMP_CO"));
    aSpec.Installation_Reference_Method = qint8(aQuery.asInteger(QStringLiteral("INSTALLATION_REFERENCE_METHOD")));
}

std::unique_ptr<TCable_Spec> loadOne(const QSqlDatabase &aCon, const QString &aWhere, const QVariant &aKey)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM CABLE_SPEC WHERE %1 = :KEY ORDER BY CABLE_SPEC_SEQ_NO").arg(aWhere));
    if (aKey.metaType().id() == QMetaType::QString)
        query.setStringParam(QStringLiteral("KEY"), aKey.toString());
    else
        query.setParam(QStringLiteral("KEY"), aKey);
    query.open();
    if (query.eof())
        return nullptr;
    auto spec = std::make_unique<TCable_Spec>();
    readData(query, *spec, &TQvxSQLQuery::asRawString);
    return spec;
}

bool near(double aA, double aB)
{
    return std::abs(aA - aB) <= 0.0001;
}
} // namespace

std::unique_ptr<TCable_Spec> TCable_Spec::Copy() const
{
    return std::make_unique<TCable_Spec>(*this);
}

bool TCable_Spec::EqualTo(const TCable_Spec &aCable_Spec) const
{
    const TCable_Spec &o = aCable_Spec;
    return Cable_Spec_Code == o.Cable_Spec_Code && Description == o.Description && Wire_Color_Code == o.Wire_Color_Code
           && Nbr_Groups == o.Nbr_Groups && Nbr_Wires == o.Nbr_Wires && Commen_Scr == o.Commen_Scr
           && Ind_Scr == o.Ind_Scr && Installation_Reference_Method == o.Installation_Reference_Method
           && near(Cross_Sec_Size, o.Cross_Sec_Size) && near(Block_Width, o.Block_Width)
           && near(Block_Depth, o.Block_Depth) && near(O_diam, o.O_diam) && near(U_diam, o.U_diam)
           && near(Weight, o.Weight) && near(Current_Rating, o.Current_Rating) && near(Max_Temp, o.Max_Temp)
           && near(Resistance_80, o.Resistance_80) && near(Spacing, o.Spacing) && near(Reactance, o.Reactance)
           && near(Temp_Co, o.Temp_Co);
}

QString TCable_Spec::GetDimensionAsStr() const
{
    return QStringLiteral("%1x%2x%3")
        .arg(Nbr_Groups)
        .arg(Nbr_Wires)
        .arg(FormatFloatPattern(double(Cross_Sec_Size), QStringLiteral(",0.00")));
}

void TCable_Spec::SaveNewToDatabase(const QSqlDatabase &aConnection)
{
    TQvxSQLQuery query(aConnection);
    QStringList params;
    for (const QString &column : kDataColumns)
        params << QLatin1Char(':') + column;
    query.setSql(QStringLiteral("INSERT INTO CABLE_SPEC (%1, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                "VALUES (%2, %3, :pUSER, %3, :pUSER)")
                     .arg(kDataColumns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")), query.dialect().now()));
    bindData(query, *this);
    query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    Cable_Spec_Seq_No = int(query.execInsertReturning(QStringLiteral("CABLE_SPEC_SEQ_NO")));
}

void TCable_Spec::UpdateDatabase(const QSqlDatabase &aConnection) const
{
    TQvxSQLQuery query(aConnection);
    QStringList sets;
    for (const QString &column : kDataColumns)
        sets << QStringLiteral("%1 = :%1").arg(column);
    query.setSql(QStringLiteral("UPDATE CABLE_SPEC SET %1, UPDATED_DATE = %2, UPDATED_BY = :pUSER "
                                "WHERE CABLE_SPEC_SEQ_NO = :KEY")
                     .arg(sets.join(QStringLiteral(", ")), query.dialect().now()));
    bindData(query, *this);
    query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    query.setIntParam(QStringLiteral("KEY"), Cable_Spec_Seq_No);
    query.exec();
}

bool TCable_Spec::RemoveFromDatabase(const QSqlDatabase &aConnection) const
{
    TQvxSQLQuery query(aConnection);
    query.setSql(QStringLiteral("SELECT 1 FROM CABLE_TYPE WHERE CABLE_SPEC_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), Cable_Spec_Seq_No);
    query.open();
    if (!query.eof())
        return false;
    query.setSql(QStringLiteral("DELETE FROM CABLE_SPEC WHERE CABLE_SPEC_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), Cable_Spec_Seq_No);
    query.exec();
    return true;
}

bool TCable_Spec_Utils::CableSpecExistsInDb(const QSqlDatabase &aCon, const QString &aSpec_code)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT 1 FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = :SPEC_CODE"));
    query.setStringParam(QStringLiteral("SPEC_CODE"), aSpec_code);
    query.open();
    return !query.eof();
}

std::unique_ptr<TCable_Spec> TCable_Spec_Utils::GetCableSpecFromDb(const QSqlDatabase &aCon, const QString &aCode)
{
    auto spec = loadOne(aCon, QStringLiteral("CABLE_SPEC_CODE"), aCode);
    if (spec)
        spec->Cable_Spec_Code = aCode;
    return spec;
}

std::unique_ptr<TCable_Spec> TCable_Spec_Utils::GetCableSpecFromDb(const QSqlDatabase &aCon, int aSeqNo)
{
    return loadOne(aCon, QStringLiteral("CABLE_SPEC_SEQ_NO"), aSeqNo);
}

bool TCable_Spec_Utils::DeleteCableSpec(const QSqlDatabase &aCon, int aSeqNo)
{
    return DeleteByKey(aCon, QStringLiteral("CABLE_SPEC"), QStringLiteral("CABLE_SPEC_SEQ_NO"), aSeqNo);
}

TCable_SpecCache::TCable_SpecCache(const QSqlDatabase &AConnection)
    : FConnection(AConnection)
{
    RefreshCache();
}

void TCable_SpecCache::RefreshCache()
{
    std::unordered_map<int, std::unique_ptr<TCable_Spec>> fresh;
    TQvxSQLQuery query(FConnection);
    query.setSql(QStringLiteral("SELECT * FROM CABLE_SPEC"));
    query.open();
    for (; !query.eof(); query.next()) {
        auto spec = std::make_unique<TCable_Spec>();
        readData(query, *spec, &TQvxSQLQuery::asString);
        const TCachedAudit audit = ReadCachedAudit(query);
        spec->Inserted_Date = audit.InsertedDate;
        spec->Inserted_By = audit.InsertedBy;
        spec->Updated_Date = audit.UpdatedDate;
        spec->Updated_By = audit.UpdatedBy;
        const int key = spec->Cable_Spec_Seq_No;
        fresh.emplace(key, std::move(spec));
    }
    swap(fresh);
}

bool TCable_SpecCache::CableSpecCodeExists(const QString &aCode) const
{
    const QString wanted = aCode.toUpper();
    return std::any_of(begin(), end(), [&](const auto &aEntry) {
        return aEntry.second && aEntry.second->Cable_Spec_Code.toUpper() == wanted;
    });
}

TCable_Spec &TCable_SpecCache::GetFromCableSpecCode(const QString &aCable_Spec_Code) const
{
    for (const auto &[key, spec] : *this)
        if (spec && spec->Cable_Spec_Code == aCable_Spec_Code)
            return *spec;
    throw TObjectError(QStringLiteral("Cable Spec Code: %1 not found?").arg(aCable_Spec_Code));
}

TKeyedItems TCable_SpecCache::AddToCombo() const
{
    TKeyedItems items;
    for (const auto &[key, spec] : *this)
        items.append({TrimText(spec->Cable_Spec_Code), spec->Cable_Spec_Seq_No});
    SortKeyedItems(items);
    return items;
}
