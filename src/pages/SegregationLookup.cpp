/*
 * Hands out a function that looks a segregation code up in the project's cache when it is called,
 * not when it is created.
 */
#include "SegregationLookup.h"

#include "GlobalData.h"

TSegregationSortOrder SegregationSortOrderFromCache()
{
    return [](const QString &aCode) -> std::optional<int> {
        // No connection and an unknown code both give nullopt.
        if (!GlobalData || !GlobalData->IsConnected())
            return std::nullopt;
        const TSegregationCache &cache = GlobalData->DicSegregationCache();
        const auto found = cache.find(aCode);
        if (found == cache.end())
            return std::nullopt;
        return found->second->Sort_Order;
    };
}
