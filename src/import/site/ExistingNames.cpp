/*
 * Loads the names into memory as folded keys, so that later lookups need no query. It is a
 * snapshot: names written afterwards are found only when addTag records them.
 */
#include "ExistingNames.h"

#include "ImportNameList.h"
#include "QvxSQLQuery.h"

TExistingNames::TExistingNames(const QSqlDatabase &aCon)
    : mCables(read(aCon, QStringLiteral("SELECT CABLE_NAME FROM CABLE"))),
      mCableTypes(read(aCon, QStringLiteral("SELECT CABLE_TYPE FROM CABLE_TYPE"))),
      mCableSpecs(read(aCon, QStringLiteral("SELECT CABLE_SPEC_CODE FROM CABLE_SPEC"))),
      mSegregations(read(aCon, QStringLiteral("SELECT SEGREGATION_CODE FROM SEGREGATION"))),
      mLocations(read(aCon, QStringLiteral("SELECT LOCATION_CODE FROM LOCATION")))
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT TAG_NO, TAG_SEQ_NO FROM TAG"));
    // Should two tag numbers fold to the same key, the one read last keeps the entry.
    for (query.open(); !query.eof(); query.next())
        mTags.insert(key(query.asString(0)), query.asInteger(1));
}

// Loading and lookup both pass through here, so they fold alike: " K1 " and "k1" share one key.
QString TExistingNames::key(const QString &aName)
{
    return TImportNameList::KeyOf(aName);
}

QSet<QString> TExistingNames::read(const QSqlDatabase &aCon, const QString &aSql)
{
    QSet<QString> names;
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    for (query.open(); !query.eof(); query.next())
        names.insert(key(query.asString(0)));
    return names;
}
