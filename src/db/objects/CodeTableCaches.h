#pragma once
// The four lookup caches of the code tables (cable specifications, cable types, cableway types,
// segregations), each built on first use on the open project connection and dropped together by
// ResetCaches. The application state owns one holder; its properties read through it.
#include "CableWayType.h"
#include "Cable_Spec.h"
#include "Cable_Type.h"
#include "Segregation.h"

#include <QSqlDatabase>

#include <functional>
#include <memory>

class TCodeTableCaches
{
public:
    // aConnection answers the open project connection at the moment a cache is built.
    explicit TCodeTableCaches(std::function<QSqlDatabase()> aConnection);

    // Each raises (and stays unbuilt, to be tried again at the next read) when its table cannot
    // be read.
    TCable_SpecCache &DicCable_Spec();
    TCable_TypeCache &DicCableTypeCache();
    TCableWayTypeCache &DicCableWayTypeCache();
    TSegregationCache &DicSegregationCache();

    // Frees all four; the next read of each builds it again from the database.
    void ResetCaches();

private:
    template <class Cache>
    Cache &Built(std::unique_ptr<Cache> &aCache);

    std::function<QSqlDatabase()> FConnection;
    std::unique_ptr<TCable_SpecCache> FCable_Spec;
    std::unique_ptr<TCable_TypeCache> FCableType;
    std::unique_ptr<TCableWayTypeCache> FCableWayType;
    std::unique_ptr<TSegregationCache> FSegregation;
};
