#pragma once
// The segment usage view for a list of segments. Selected from the view with a condition on its
// segment, the engines group every route row of the project before they look at the condition,
// so a lookup of a route's few lanes costs as much as the whole network. This is the view's own
// text, taken from the schema script, with the segment list also inside its grouped route totals.
// The list travels as one bound value, so the text is the same for every list: the engine
// prepares and plans it once per connection instead of once per list length.
#include "SqlDialect.h"

#include <QList>
#include <QString>

class TSegmentUsageSql
{
public:
    // A SELECT answering the view's columns for the segments of the list bound to ":KEYS" (see
    // KeysValue). Raises std::runtime_error when the script's view text does not have the shape
    // it expects.
    static const QString &Keyed(TDbEngine aEngine);
    // The value for ":KEYS": an integer array on PostgreSQL, a JSON array on SQLite.
    static QString KeysValue(TDbEngine aEngine, const QList<int> &aKeys);
};
