#pragma once
// A text parameter bound as the caller passed it: right-trimmed like every text parameter, and
// an empty text stored as an empty text, not as NULL (a null QString would bind NULL).
#include <QString>

class TQvxSQLQuery;

void SetTextParam(TQvxSQLQuery &aQuery, const QString &aName, const QString &aText);
