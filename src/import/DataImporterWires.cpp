// The Cablewire sheets: the connections of a cable's wires to the terminals at its ends.
#include "DataImporter.h"

#include "Cable.h"
#include "CableStatus.h"
#include "CableWire.h"
#include "Conn.h"
#include "DbCableTable.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "DbTypesRoutines.h"
#include "ImportRowValues.h"
#include "Tag.h"
#include "TermPoint.h"
#include "TermRow.h"
#include "UserInterface.h"

using namespace ImportRowValues;

// What consecutive wire rows of one cable share: the cable and the terminal rows at its ends,
// loaded again when a name of the five changes or the last load failed.
struct TDataImporter::TWireRefs
{
    QStringList names; // cable, from and to equipment, from and to terminal row
    bool loaded = false;
    int cable = 0;
    int fromRow = -1, toRow = -1; // -1: that side is not given
};

void TDataImporter::LoadWireRefs(TWireRefs &aRefs)
{
    const QSqlDatabase &con = FDb.SDACCon();
    auto cable = TCable_Utils::GetCableFromDb(con, aRefs.names.at(0));
    if (!cable)
        Fail(QStringLiteral("Cable not found."));
    // Wires come from the cable's type; in the check pass they vanish with its rollback.
    if (TCableWire::GetCablewireCount(con, cable->CABLE_SEQ_NO) == 0)
        SyncCableWiresWithSpec(FDb, cable->CABLE_SEQ_NO);
    const auto endRow = [&](int aTag, const QString &aTagName, const QString &aRowName, const QString &aSide) {
        if (aRowName.isEmpty())
            return -1;
        const auto termRow = TTermRow::GetByTagAndName(con, aTag, aRowName);
        if (!termRow)
            Fail(QStringLiteral("%1 termrow not found.").arg(aSide));
        if (TTag_Utils::GetTagFromDb(con, aTag)->TAG_NO.compare(aTagName, Qt::CaseInsensitive) != 0)
            Fail(QStringLiteral("%1 equipment does not match.").arg(aSide));
        return termRow->TERM_ROW_SEQ_NO;
    };
    aRefs.cable = cable->CABLE_SEQ_NO;
    aRefs.fromRow = endRow(cable->FROM_TAG_SEQ_NO, aRefs.names.at(1), aRefs.names.at(3), QStringLiteral("From"));
    aRefs.toRow = endRow(cable->TO_TAG_SEQ_NO, aRefs.names.at(2), aRefs.names.at(4), QStringLiteral("To"));
    aRefs.loaded = true;
}

// One wire's connection to the terminals the row names; a side whose terminal row or terminal is
// empty is not given and leaves that end unconnected.
void TDataImporter::ImportCablewireRow(int aRow, TWireRefs &aRefs)
{
    const QString fromTerm = MappedText(aRow, "FROM_TERM_NO"), toTerm = MappedText(aRow, "TO_TERM_NO");
    QStringList names{MappedText(aRow, "CABLE_NAME"), MappedText(aRow, "FROM_TAG"), MappedText(aRow, "TO_TAG"),
                      MappedText(aRow, "FROM_TERMROW"), MappedText(aRow, "TO_TERMROW")};
    const bool fromGiven = !names.at(3).isEmpty() && !fromTerm.isEmpty(), toGiven = !names.at(4).isEmpty() && !toTerm.isEmpty();
    if (!fromGiven)
        names[3].clear();
    if (!toGiven)
        names[4].clear();
    if (!aRefs.loaded || names != aRefs.names) {
        aRefs.loaded = false;
        aRefs.names = names;
        LoadWireRefs(aRefs);
    }
    const QSqlDatabase &con = FDb.SDACCon();
    const QString colour = MappedText(aRow, "WIRE_COLOR");
    const auto wire = TCableWire::Get(con, aRefs.cable, colour);
    if (!wire)
        Fail(QStringLiteral("Wire with color %1 not found.").arg(colour));
    const auto terminal = [&](bool aGiven, int aTermRow, const QString &aName, const QString &aSide) {
        if (!aGiven)
            return -1;
        const auto point = TTermPoint::GetByTermrowAndName(con, aTermRow, aName);
        if (!point)
            Fail(QStringLiteral("%1 terminal not found.").arg(aSide));
        return point->TERM_SEQ_NO;
    };
    const int from = terminal(fromGiven, aRefs.fromRow, fromTerm, QStringLiteral("From"));
    const int to = terminal(toGiven, aRefs.toRow, toTerm, QStringLiteral("To"));
    const QString fromPoint = MappedText(aRow, "FROM_CONNPOINT").left(1), toPoint = MappedText(aRow, "TO_CONNPOINT").left(1);
    if (!fromGiven && !toGiven)
        return;
    auto connection = TConn::GetByWire(con, wire->CABLE_WIRE_SEQ_NO);
    const bool exists = connection != nullptr;
    bool changed = false;
    if (exists) {
        // A side given onto an unconnected end is a change too: it would otherwise read "No change".
        const auto sideChanged = [](bool aGiven, int aStored, int aNew, const QString &aStoredPoint, const QString &aNewPoint) {
            return aGiven ? aStored <= 0 || aStored != aNew || aStoredPoint != aNewPoint : aStored > 0;
        };
        changed = sideChanged(fromGiven, connection->FROM_TERM_SEQ_NO, from, connection->FROM_CONN_POINT, fromPoint)
                  || sideChanged(toGiven, connection->TO_TERM_SEQ_NO, to, connection->TO_CONN_POINT, toPoint);
        Mark(aRow, changed ? QStringLiteral("Exists, with changes") : QStringLiteral("Exists, no changes"),
             changed ? TFeedbackFormat::ChangedRow : TFeedbackFormat::Normal);
        ImportConflictCount += changed ? 1 : 0;
    }
    if (Iteration == 0) {
        ++(exists ? ImportUpdateCount : ImportNewCount);
        ++ImportCountTotal;
        return;
    }
    if (exists && (!changed || (ImportMode != unUpdate && ImportMode != unBoth))) {
        Mark(aRow, changed ? QStringLiteral("Omitted") : QStringLiteral("No change"), TFeedbackFormat::Neutral);
        return;
    }
    if (!connection)
        connection = std::make_unique<TConn>();
    connection->CABLE_WIRE_SEQ_NO = wire->CABLE_WIRE_SEQ_NO;
    connection->FROM_TERM_SEQ_NO = from;
    connection->TO_TERM_SEQ_NO = to;
    connection->FROM_CONN_POINT = fromPoint;
    connection->TO_CONN_POINT = toPoint;
    exists ? connection->Update(con) : connection->Save(con);
    ++ImportCountTotal;
    ++(exists ? ImportUpdateCount : ImportNewCount);
    Mark(aRow, exists ? QStringLiteral("Updated") : QStringLiteral("Imported"), TFeedbackFormat::Good);
    if (!FChangedCables.contains(aRefs.cable) && TCable_Utils::HasStatus(con, aRefs.cable, csTSS))
        FChangedCables << aRefs.cable;
}

void TDataImporter::ImportCablewires()
{
    const int rows = DataRowCount();
    FChangedCables.clear();
    {
        TPassProgress progress(*this, rows);
        TDbTransaction pass(FDb.SDACCon());
        TWireRefs refs;
        RunRows(rows, [&](int aRow) { ImportCablewireRow(aRow, refs); });
        if (Iteration == 0) {
            FCheckStopped = ImportCancelled;
            pass.rollback(); // the wires the check gave to cables without any
            return;
        }
        EndWritePass(pass);
    }
    // Asked only after the connections are stored: no transaction waits on the question.
    if (ImportSuccessful && !FChangedCables.isEmpty()
        && ConfirmDlg(QStringLiteral("Do you want to reset cable status 'Termination card sent' on changed cables?")))
        ResetTerminationCardSent();
}

void TDataImporter::ResetTerminationCardSent()
{
    TDbTransaction reset(FDb.SDACCon());
    for (int cable : std::as_const(FChangedCables))
        if (FDb.Table<TDbCableTable>().UpdateStatus(cable, csTSS, true) != 0)
            Fail(QStringLiteral("The status 'Termination card sent' of a changed cable could not be reset."));
    reset.commit();
}
