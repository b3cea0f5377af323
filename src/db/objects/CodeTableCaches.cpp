#include "CodeTableCaches.h"

TCodeTableCaches::TCodeTableCaches(std::function<QSqlDatabase()> aConnection)
    : FConnection(std::move(aConnection))
{
}

template <class Cache>
Cache &TCodeTableCaches::Built(std::unique_ptr<Cache> &aCache)
{
    if (!aCache)
        aCache = std::make_unique<Cache>(FConnection());
    return *aCache;
}

TCable_SpecCache &TCodeTableCaches::DicCable_Spec()
{
    return Built(FCable_Spec);
}

TCable_TypeCache &TCodeTableCaches::DicCableTypeCache()
{
    return Built(FCableType);
}

TCableWayTypeCache &TCodeTableCaches::DicCableWayTypeCache()
{
    return Built(FCableWayType);
}

TSegregationCache &TCodeTableCaches::DicSegregationCache()
{
    return Built(FSegregation);
}

void TCodeTableCaches::ResetCaches()
{
    FCable_Spec.reset();
    FCableType.reset();
    FCableWayType.reset();
    FSegregation.reset();
}
