#include "DbCableSpecTable.h"

#include "StringUtils.h"

std::unique_ptr<TDbCableSpec> TDbCableSpecTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto spec = std::make_unique<TDbCableSpec>();
    spec->CABLE_SPEC_CODE = AQuery.asString(QStringLiteral("CABLE_SPEC_CODE"));
    spec->CABLE_SPEC_SEQ_NO = AQuery.asInteger(QStringLiteral("CABLE_SPEC_SEQ_NO"));
    spec->DESCRIPTION = AQuery.asString(QStringLiteral("DESCRIPTION"));
    spec->NBR_GROUPS = AQuery.asInteger(QStringLiteral("NBR_GROUPS"));
    spec->NBR_WIRES = AQuery.asInteger(QStringLiteral("NBR_WIRES"));
    spec->CROSS_SEC_SIZE = float(AQuery.asFloat(QStringLiteral("CROSS_SEC_SIZE")));
    spec->COMMEN_SCR = AQuery.asInteger(QStringLiteral("COMMEN_SCR"));
    spec->IND_SCR = AQuery.asInteger(QStringLiteral("IND_SCR"));
    spec->BLOCK_WIDTH = AQuery.asFloat(QStringLiteral("BLOCK_WIDTH"));
    spec->BLOCK_DEPTH = AQuery.asFloat(QStringLiteral("BLOCK_DEPTH"));
    spec->O_DIAM = AQuery.asFloat(QStringLiteral("O_DIAM"));
    spec->SPACING = AQuery.asFloat(QStringLiteral("SPACING"));
    spec->U_DIAM = AQuery.asFloat(QStringLiteral("U_DIAM"));
    spec->WEIGHT = AQuery.asFloat(QStringLiteral("WEIGHT"));
    spec->CURRENT_RATING = float(AQuery.asFloat(QStringLiteral("CURRENT_RATING")));
    spec->MAX_TEMP = float(AQuery.asFloat(QStringLiteral("MAX_TEMP")));
    spec->RESISTANCE_80 = AQuery.asFloat(QStringLiteral("RESISTANCE_80"));
    spec->REACTANCE = AQuery.asFloat(QStringLiteral("REACTANCE"));
    spec->TEMP_CO = AQuery.asFloat(QStringLiteral("TEMP_CO"));
    ReadModify(AQuery, spec->Modify);
    return spec;
}

TObjList<TDbCableSpec> TDbCableSpecTable::LoadTable() const
{
    TObjList<TDbCableSpec> list;
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM CABLE_SPEC ORDER BY CABLE_SPEC_CODE"));
        query->open();
        for (; !query->eof(); query->next())
            list.push_back(GetDbData(*query));
        return true;
    });
    return list;
}

QStringList TDbCableSpecTable::LoadCrossSections() const
{
    QStringList sections;
    for (const auto &spec : LoadTable()) {
        const QString text = FormatFloatPattern(spec->CROSS_SEC_SIZE, QStringLiteral("0.###"));
        if (!sections.contains(text))
            sections << text;
    }
    return sections;
}
