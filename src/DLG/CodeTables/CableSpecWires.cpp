#include "CableSpecWires.h"

#include "DbModify.h"
#include "DbTransaction.h"
#include "QvxSQLQuery.h"
#include "SqlDialect.h"

namespace {
const QString kScreenColor = QStringLiteral("S");
const QString kScreenNo = QStringLiteral("0");
} // namespace

QList<TSpecWireRow> SpecWireRows(int aGroups, int aWiresPerGroup, bool aCommonScreen, bool aIndividualScreen)
{
    QList<TSpecWireRow> rows;
    if (aCommonScreen)
        rows.append({QStringLiteral("000"), kScreenColor, kScreenNo});
    for (int group = 1; group <= aGroups; ++group) {
        const QString groupText = (QStringLiteral("00") + QString::number(group)).right(3);
        if (aIndividualScreen)
            rows.append({groupText, kScreenColor, kScreenNo});
        for (int wire = 1; wire <= aWiresPerGroup; ++wire)
            rows.append({groupText, QStringLiteral("NA"), QString::number(wire)});
    }
    return rows;
}

void ReplaceSpecWires(const QSqlDatabase &aCon, const QString &aSpecCode, const QList<TSpecWireRow> &aRows)
{
    TDbTransaction::run(aCon, [&] {
        TQvxSQLQuery remove(aCon);
        remove.setSql(QStringLiteral("DELETE FROM CABLE_SPEC_WIRE WHERE CABLE_SPEC_CODE = :CODE"));
        remove.setStringParam(QStringLiteral("CODE"), aSpecCode);
        remove.exec();
        TQvxSQLQuery insert(aCon);
        insert.setSql(QStringLiteral("INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR, "
                                     "INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                     "VALUES (:CODE, :GRP, :NO, :COLOR, %1, :pUSER, %1, :pUSER)")
                          .arg(insert.dialect().now()));
        for (const TSpecWireRow &row : aRows) {
            insert.setStringParam(QStringLiteral("CODE"), aSpecCode);
            insert.setStringParam(QStringLiteral("GRP"), row.Group);
            insert.setStringParam(QStringLiteral("NO"), row.WireNo);
            insert.setStringParam(QStringLiteral("COLOR"), row.Color);
            insert.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
            insert.exec();
        }
    });
}
