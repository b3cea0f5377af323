#pragma once
// A project of either engine opened by its first administrator as the program opens it: the
// demonstration project, or an empty one with the small hand-made network of the object tests.
// Helpers read back what the routing windows stored.
#include "ModalDriver.h"
#include "ObjectsFixture.h"
#include "SettingsFixture.h"

#include <QSqlQuery>

class TRoutingUiFixture : public TSettingsFixture
{
public:
    using TSettingsFixture::TSettingsFixture;

    QSqlDatabase con() { return db().SDACCon(); }
    TRecordingUserInterface &ui() { return *fixture.ui; }

    double routedLen(int aCable) { return value(QStringLiteral("ROUTED_LEN"), aCable).toDouble(); }
    QString status(int aCable) { return value(QStringLiteral("CABLE_STATUS"), aCable).toString(); }
    QString history(int aCable) { return value(QStringLiteral("ST_HIST"), aCable).toString(); }
    int routeRows(int aCable)
    {
        return TQvxSQLQuery::GetInt(con(), QStringLiteral("SELECT count(*) FROM CABLE_ROUTE WHERE TAG_SEQ_NO = :K"), aCable);
    }
    // "segment name:order" of the stored route rows, by ORDER_NO.
    QStringList routeRowsInOrder(int aCable)
    {
        QSqlQuery query(con());
        query.prepare(QStringLiteral("SELECT S.SEGMENT_NAME, R.ORDER_NO FROM CABLE_ROUTE R JOIN SEGMENT S ON "
                                     "S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO WHERE R.TAG_SEQ_NO = :K ORDER BY R.ORDER_NO"));
        query.bindValue(QStringLiteral(":K"), aCable);
        query.exec();
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString() + QLatin1Char(':') + query.value(1).toString();
        return rows;
    }
    int cableKey(const QString &aName) { return TCable_Utils::GetCableSeqNo(con(), aName); }

private:
    QVariant value(const QString &aColumn, int aCable)
    {
        QSqlQuery query(con());
        query.prepare(QStringLiteral("SELECT %1 FROM CABLE WHERE CABLE_SEQ_NO = :K").arg(aColumn));
        query.bindValue(QStringLiteral(":K"), aCable);
        query.exec();
        return query.next() ? query.value(0) : QVariant();
    }
};

// A node connection with one conduit cableway of aLength metres and one lane on it; the lane's key.
inline int AddLink(const QSqlDatabase &aCon, const QString &aName, int aFrom, int aTo, float aLength,
                   const QString &aSegregation = QStringLiteral("LV"), int aMethod = 0)
{
    const int connection = AddConnection(aCon, aName, aFrom, aTo);
    const int cableway = AddCableway(aCon, connection, TypeKey(aCon, QStringLiteral("Conduit50")), aLength, 1);
    return AddLane(aCon, cableway, aName + QStringLiteral("/1"), aSegregation, aMethod, 100);
}

// Beside the object tests' network: S to T over P (50 + 55.5 m), Q (48 + 50 m) and R (55.5 + 50 m),
// made in that order, and a node U on no route.
struct TThreeRoutes {
    int S = 0, P = 0, Q = 0, R = 0, T = 0, U = 0;
};

inline TThreeRoutes AddThreeRoutes(const QSqlDatabase &aCon)
{
    TThreeRoutes t;
    t.S = AddNode(aCon, QStringLiteral("S"), 100, 0, 0);
    t.P = AddNode(aCon, QStringLiteral("P"), 150, 10, 0);
    t.Q = AddNode(aCon, QStringLiteral("Q"), 148, 0, 0);
    t.R = AddNode(aCon, QStringLiteral("R"), 150, -10, 0);
    t.T = AddNode(aCon, QStringLiteral("T"), 200, 0, 0);
    t.U = AddNode(aCon, QStringLiteral("U"), 300, 0, 0);
    AddLink(aCon, QStringLiteral("S-P"), t.S, t.P, 50);
    AddLink(aCon, QStringLiteral("P-T"), t.P, t.T, 55.5f);
    AddLink(aCon, QStringLiteral("S-Q"), t.S, t.Q, 48);
    AddLink(aCon, QStringLiteral("Q-T"), t.Q, t.T, 50);
    AddLink(aCon, QStringLiteral("S-R"), t.S, t.R, 55.5f);
    AddLink(aCon, QStringLiteral("R-T"), t.R, t.T, 50);
    return t;
}

// An n x n grid of nodes G<row>_<column> 1 m apart joined to their right and lower neighbours;
// the keys row by row.
inline QList<int> AddGrid(const QSqlDatabase &aCon, int aSize)
{
    QList<int> keys;
    for (int row = 0; row < aSize; ++row)
        for (int column = 0; column < aSize; ++column)
            keys << AddNode(aCon, QStringLiteral("G%1_%2").arg(row).arg(column), 1000 + column, row, 0);
    const auto key = [&](int aRow, int aColumn) { return keys.at(aRow * aSize + aColumn); };
    for (int row = 0; row < aSize; ++row)
        for (int column = 0; column < aSize; ++column) {
            const QString here = QStringLiteral("G%1_%2").arg(row).arg(column);
            if (column + 1 < aSize)
                AddLink(aCon, here + QStringLiteral("-E"), key(row, column), key(row, column + 1), 1);
            if (row + 1 < aSize)
                AddLink(aCon, here + QStringLiteral("-S"), key(row, column), key(row + 1, column), 1);
        }
    return keys;
}

// History lines of a status text that say aAction ("Added"/"Removed") of aStatusText.
inline int HistoryLines(const QString &aHistory, const QString &aAction, const QString &aStatusText)
{
    return int(aHistory.count(QLatin1Char('#') + aAction + QLatin1Char('#') + aStatusText));
}

// Saves a picture of aWidget at aSize for a person to look at; fails when no font could draw it.
inline void SaveSizedScreenshot(QWidget *aWidget, const QString &aName, const QSize &aSize)
{
    QVERIFY(!QFontDatabase::families().isEmpty());
    aWidget->resize(aSize);
    QCoreApplication::processEvents();
    QVERIFY(aWidget->grab().save(QStringLiteral("/tmp/") + aName));
}
