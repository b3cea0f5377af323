#include "DbTextParam.h"

#include "QvxSQLQuery.h"
#include "StringUtils.h"

void SetTextParam(TQvxSQLQuery &aQuery, const QString &aName, const QString &aText)
{
    if (TrimText(aText).isEmpty())
        aQuery.setParam(aName, QVariant(QStringLiteral("")));
    else
        aQuery.setStringParam(aName, aText);
}
