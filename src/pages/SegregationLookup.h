#pragma once
// The segregation sort order of the open project's segregation cache, for sorted lists.
#include "SegregationOrder.h"

TSegregationSortOrder SegregationSortOrderFromCache();
