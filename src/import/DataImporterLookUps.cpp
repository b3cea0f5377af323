/*
 * Reads the names, codes and keys a pass needs into hash tables, so that rows can be resolved in
 * memory instead of by a query each. What is read depends on the import type and on the mapped
 * columns, so the type, its natural key and the column mapping must be set before.
 */
#include "DataImporter.h"
#include "ImportLookUps.h"

#include "CableStatus.h"
#include "DbObj.h"
#include "QvxSQLQuery.h"

void TDataImporter::LoadLookUps()
{
    // A new object drops what an earlier pass read, so records written since then are found.
    FLookUps = std::make_unique<TLookUps>();
    FLookUpQueries = 0;
    const auto load = [&](QHash<QString, int> &aInto, const QString &aSql, QHash<int, QString> *aNames = nullptr,
                          QHash<QString, QString> *aSpellings = nullptr) {
        TQvxSQLQuery query(FDb.SDACCon());
        query.setSql(aSql);
        query.open();
        for (; !query.eof(); query.next()) {
            const QString name = query.asString(1);
            // Names are filed in lower case, so a search must lower its text too. Names that
            // differ only in case share an entry, and the one read last stays; aNames, filed by
            // key, keeps both.
            aInto.insert(name.toLower(), query.asInteger(0));
            if (aNames)
                aNames->insert(query.asInteger(0), name);
            if (aSpellings)
                aSpellings->insert(name.toLower(), name);
        }
        ++FLookUpQueries;
    };
    // A field counts only when it has a sheet column. The comparison is exact, case included.
    const auto mapped = [&](const char *aColumn) {
        for (const auto &field : LstFields)
            if (field->SheetCol >= 0 && field->dbColumnName == QLatin1String(aColumn))
                return true;
        return false;
    };
    // Segments are left out because their own block below reads NODE in any case.
    if (FImportTable != itSegment && (mapped("FROM_NODE_SEQ_NO") || mapped("TO_NODE_SEQ_NO")))
        load(FLookUps->nodes, QStringLiteral("SELECT NODE_SEQ_NO, NODE_NO FROM NODE"), &FLookUps->nodeNames);
    if (mapped("FROM_TAG_SEQ_NO") || mapped("TO_TAG_SEQ_NO") || FImportTable == itTerminal)
        load(FLookUps->tags, QStringLiteral("SELECT TAG_SEQ_NO, TAG_NO FROM TAG"), &FLookUps->tagNames);
    // In a segregation sheet the code belongs to the record being imported and may be new, so it
    // is not looked up as a reference.
    if (FImportTable != itSegregation && mapped("SEGREGATION_CODE")) {
        QHash<QString, int> codes;
        load(codes, QStringLiteral("SELECT SEGREGATION_SEQ_NO, SEGREGATION_CODE FROM SEGREGATION"));
        for (auto c = codes.cbegin(); c != codes.cend(); ++c)
            FLookUps->segregations.insert(c.key());
    }
    if (mapped("CROSS_SEC_SIZE") && FDb.RawData_LoadToStrList(5, FLookUps->crossSections) == 0)
        FLookUps->crossSections.removeAll(QString());
    // Terminal and Cablewire have no table name, so this statement can only be built for a type
    // with a natural key. The spellings keep the stored form, as the lookup key is in lower case.
    if (!FNaturalKey.isEmpty())
        load(FLookUps->naturalKeys, QStringLiteral("SELECT %1, %2 FROM %3").arg(FKeyFieldName, FNaturalKey, FTableName), nullptr,
             &FLookUps->naturalSpellings);
    // The natural keys cover the whole TAG table; this set tells which of those tags have the
    // category PL.
    if (FImportTable == itEquipment) {
        TQvxSQLQuery equipment(FDb.SDACCon());
        equipment.setSql(QStringLiteral("SELECT TAG_SEQ_NO FROM TAG WHERE TAG_CATEGORY = 'PL'"));
        for (equipment.open(); !equipment.eof(); equipment.next())
            FLookUps->equipment.insert(equipment.asInteger(0));
        ++FLookUpQueries;
    }
    // Keeps the stored end nodes of routed cables, needed only when the sheet can change a node. A
    // signature that is NULL or empty counts as not routed.
    if (FImportTable == itCable && (mapped("FROM_NODE_SEQ_NO") || mapped("TO_NODE_SEQ_NO"))) {
        TQvxSQLQuery routed(FDb.SDACCon());
        routed.setSql(QStringLiteral("SELECT CABLE_SEQ_NO, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO FROM CABLE WHERE COALESCE(%1, '') <> ''")
                          .arg(StatusSignatureColumn(csROU)));
        for (routed.open(); !routed.eof(); routed.next())
            FLookUps->routedCables.insert(routed.asInteger(0), {routed.asInteger(1), routed.asInteger(2)});
        ++FLookUpQueries;
    }
    if (FImportTable == itSegment) {
        TQvxSQLQuery used(FDb.SDACCon());
        // A segment without cables gets no row from the grouping, so a missing entry means none.
        used.setSql(QStringLiteral("SELECT SEGMENT_SEQ_NO, COUNT(*) FROM CABLE_ROUTE GROUP BY SEGMENT_SEQ_NO"));
        for (used.open(); !used.eof(); used.next())
            FLookUps->segmentCables.insert(used.asInteger(0), used.asInteger(1));
        ++FLookUpQueries;
        TQvxSQLQuery names(FDb.SDACCon());
        names.setSql(QStringLiteral("SELECT NODE_SEQ_NO, NODE_NO FROM NODE"));
        names.open();
        for (; !names.eof(); names.next()) {
            FLookUps->nodes.insert(names.asString(1).toLower(), names.asInteger(0));
            FLookUps->nodeNames.insert(names.asInteger(0), names.asString(1));
        }
        // Read as doubles: a default fill factor of 0.4 must be stored as 0.4.
        TQvxSQLQuery types(FDb.SDACCon());
        types.setSql(QStringLiteral("SELECT CWT_SEQ_NO, CWT_SHAPE_SEQ_NO, CWT_DEF_FILL_FACTOR, CWT_DEF_WEIGHT_FACTOR FROM CABLEWAY_TYPE"));
        for (types.open(); !types.eof(); types.next())
            FLookUps->cablewayTypes.insert(types.asInteger(QStringLiteral("CWT_SEQ_NO")),
                                           {types.asInteger(QStringLiteral("CWT_SHAPE_SEQ_NO")), types.asFloat(QStringLiteral("CWT_DEF_FILL_FACTOR")),
                                            types.asFloat(QStringLiteral("CWT_DEF_WEIGHT_FACTOR"))});
        // Counts the node and cableway type queries together; the cable count was added above.
        FLookUpQueries += 2;
    }
}
