#pragma once
// The main window logged on to a demonstration project of either engine, with helpers to read
// back what the node, equipment and drum pages wrote and to make one kind of statement fail.
#include "ObjectsFixture.h"
#include "NextDialog.h"
#include "PagesFixture.h"

inline QSqlDatabase ProjectCon()
{
    return GlobalData->Db->SDACCon();
}

inline double RealOf(const QString &aSql)
{
    TQvxSQLQuery query(ProjectCon());
    query.setSql(aSql);
    query.open();
    return query.eof() ? -1 : query.value(0).toDouble();
}

inline QString TextOf(const QString &aSql)
{
    TQvxSQLQuery query(ProjectCon());
    query.setSql(aSql);
    query.open();
    return query.eof() ? QString() : query.asString(0);
}

