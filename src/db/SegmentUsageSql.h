#pragma once
// The segment usage view for a list of segments. Selected from the view with a condition on its
// segment, the engines group every route row of the project before they look at the condition,
// so a lookup of a route's few lanes costs as much as the whole network. This is the view's own
// text, taken from the schema script, with the segment list also inside its grouped route totals.
#include "SqlDialect.h"

#include <QString>

class TSegmentUsageSql
{
public:
    // A SELECT answering the view's columns for the segments "IN (%1)"; %1 stands twice, for the
    // same list of parameters. Raises std::runtime_error when the script's view text does not
    // have the shape it expects.
    static const QString &Keyed(TDbEngine aEngine);
};
