#pragma once
// Equipment with terminal rows and points made and read back for the equipment page's tests, and
// the logged-on project with the equipment JB-90 that most of them start from.
#include "DbTagTable.h"
#include "ObjPagesFixture.h"
#include "uFrmEquipment.h"

#include <QTabWidget>

inline TFrmEquipment &EquipmentPage(TLoggedOnMain &aMain)
{
    return *static_cast<TFrmEquipment *>(aMain.window().Page(TPageKind::Equipment));
}

inline int AddEquipment(const QString &aName)
{
    GlobalData->Db->Table<TDbTagTable>().Add(aName, QString(), QStringLiteral("PL"), QString(), QString(), QString(),
                                             QString(), QString(), QString());
    return GlobalData->Db->Table<TDbTagTable>().Get(aName)->TAG_SEQ_NO;
}

inline int RowKey(int aTag, const QString &aId)
{
    return IntOf(ProjectCon(), QStringLiteral("SELECT TERM_ROW_SEQ_NO FROM TERMROW WHERE TAG_SEQ_NO = %1 AND "
                                              "TERM_ROW_ID1 = '%2'").arg(aTag).arg(aId));
}

inline int PointKey(int aRow, const QString &aNo)
{
    return IntOf(ProjectCon(), QStringLiteral("SELECT TERM_SEQ_NO FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = %1 AND "
                                              "TERM_NO = '%2'").arg(aRow).arg(aNo));
}

inline QString PointsOf(int aRow)
{
    QStringList points;
    TQvxSQLQuery query(ProjectCon());
    query.setSql(QStringLiteral("SELECT TERM_NO, TERM_ALPHA_CODE FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = %1 "
                                "ORDER BY TERM_SEQ_NO").arg(aRow));
    for (query.open(); !query.eof(); query.next())
        points << query.asString(0) + query.asString(1);
    return points.join(QLatin1Char(','));
}

// One data row an engine named aCase, the engine its only column.
inline void EngineRows(const char *aCase)
{
    QTest::addColumn<QString>("engine");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        EngineRow(engine, aCase);
}

// A normal user logged on to a new project of aEngine that holds the equipment JB-90 (key Tag)
// without terminal rows.
class TEquipmentMain : public TLoggedOnMain
{
public:
    explicit TEquipmentMain(const QString &aEngine)
        : TLoggedOnMain(aEngine, QStringLiteral("NA")), Tag(ok() ? AddEquipment(QStringLiteral("JB-90")) : 0)
    {
    }

    // The equipment page with JB-90 chosen.
    TFrmEquipment &JumpToJB90()
    {
        TFrmEquipment &page = EquipmentPage(*this);
        page.JumpToEquipment(QStringLiteral("JB-90"));
        return page;
    }

    // The window shown as a user sees it, on JB-90's terminals tab.
    bool ShowTerminalsTab()
    {
        window().resize(1280, 860);
        window().show();
        if (!QTest::qWaitForWindowExposed(&window()))
            return false;
        window().PageAction(TPageKind::Equipment)->trigger();
        JumpToJB90().EquDataPageControl->setCurrentIndex(1);
        return true;
    }

    const int Tag;
};
