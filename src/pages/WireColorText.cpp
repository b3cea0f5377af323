/*
 * Joins a colour's description from the project's lists with its code in brackets; without
 * GlobalData the lists stay empty, but the code still shows.
 */
#include "WireColorText.h"

#include "GlobalData.h"
#include "GlobalUnit.h"

QString WireColorText(const QString &aCode)
{
    TWireColorLists lists;
    if (GlobalData) {
        lists.codes = GlobalData->WireColorCodeList;
        lists.descriptions = GlobalData->WireColorDescList;
    }
    return WireColorDescription(aCode, lists) + QStringLiteral(" (") + aCode + QLatin1Char(')');
}
