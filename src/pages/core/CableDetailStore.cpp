/*
 * Reads and writes the cable page's data through the table gateways and the cable utilities, all
 * on the connection of FDb. Save runs either WriteAll or WriteSiteProgress inside one transaction.
 * The gateways answer with codes, which Require turns into exceptions, so that the first failed
 * step leaves the transaction and undoes the earlier ones. Save and the other methods that catch
 * exceptions hand the reason back as text.
 */
#include "CableDetailStore.h"

#include "Cable.h"
#include "Cable_Via.h"
#include "DbCableTable.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "QvxSQLQuery.h"

#include <stdexcept>

namespace {
// Gateways answer a failure with a code and log its reason; inside the save it must undo all.
void Require(int aResult, const char *aWhat)
{
    // Zero is the gateways' success code; any other value is a failure.
    if (aResult == 0)
        return;
    // The latest logged reason wins, and aWhat stands in when the log is empty: a failed tag
    // update with nothing logged throws "tags".
    const QString reason = DbErrorList().isEmpty() ? QString::fromLatin1(aWhat) : DbErrorList().constLast();
    throw std::runtime_error(reason.toStdString());
}

const char *const kCableGone = "The cable has been deleted by another user.";

// Reads the text as UTF-8, matching toStdString() in Require, so letters outside ASCII in a
// database message survive the way through the exception.
QString ErrorText(const std::exception &aError)
{
    return QString::fromUtf8(aError.what());
}
} // namespace

QList<TCableDetailStore::TViaNode> TCableDetailStore::ViaNodes(int aCableSeqNo) const
{
    TQvxSQLQuery query(FDb.SDACCon());
    // The left join keeps a via row whose node no longer exists, with its key but no name.
    // ROV_SEQ_NO settles the order of rows that share the same ROV_ORDER.
    query.setSql(QStringLiteral("SELECT V.ROV_NODE_SEQ_NO AS NODE, N.NODE_NO AS NAME FROM CABLE_ROUTE_VIA V "
                                "LEFT JOIN NODE N ON N.NODE_SEQ_NO = V.ROV_NODE_SEQ_NO "
                                "WHERE V.ROV_TAG_SEQ_NO = :CABLE ORDER BY V.ROV_ORDER, V.ROV_SEQ_NO"));
    query.setIntParam(QStringLiteral("CABLE"), aCableSeqNo);
    query.open();
    QList<TViaNode> nodes;
    for (; !query.eof(); query.next())
        nodes.append({query.asInteger(QStringLiteral("NODE")), query.asString(QStringLiteral("NAME"))});
    return nodes;
}

QString TCableDetailStore::Save(TDbCableTag &aCable, const QList<int> &aViaNodes, bool aFullRights) const
{
    // The update checks the stamp the cable was loaded with and hands back the new one; a
    // rolled-back save keeps the loaded stamp, so the next try is checked against it again.
    const TDbModify loaded = aCable.Modify;
    const TDbErrorCapture failures;   // the page shows the reason once
    try {
        // A failure inside has to leave the lambda as an exception; a code that was merely ignored
        // would let the steps before it be committed.
        TDbTransaction::run(FDb.SDACCon(), [&] {
            if (aFullRights)
                WriteAll(aCable, aViaNodes);
            else
                WriteSiteProgress(aCable);
        });
        return {};
    } catch (const std::exception &error) {
        // Update may already have put a new stamp into aCable before a later step failed, for
        // example the glands. The rollback took that stamp out of the database, so keeping it
        // would make the next save look like a conflict.
        aCable.Modify = loaded;
        return ErrorText(error);
    }
}

void TCableDetailStore::WriteAll(TDbCableTag &aCable, const QList<int> &aViaNodes) const
{
    const TDbCableTable &cables = FDb.Table<TDbCableTable>();
    const int key = aCable.CABLE_SEQ_NO;
    // Tested first so that a deleted cable gives its own message instead of a general update
    // failure.
    if (!cables.Exists(key))
        throw std::runtime_error(kCableGone);
    // The row update comes first because it checks the stamp: a cable changed by someone else is
    // refused before its tags, glands, nodes or via nodes are touched.
    Require(cables.Update(key, aCable), "update");
    Require(cables.UpdateFromToTag(key, aCable.FROM_TAG_SEQ_NO, aCable.TO_TAG_SEQ_NO), "tags");
    Require(cables.UpdateFromToGland(key, aCable.FROM_GLAND_SEQ_NO, aCable.TO_GLAND_SEQ_NO), "glands");
    Require(cables.UpdateFromToNode(key, aCable.FROM_NODE_SEQ_NO, aCable.TO_NODE_SEQ_NO), "nodes");
    TCable_Via_Utils::SaveViaNodes(FDb.SDACCon(), key, aViaNodes);
}

// Writes three single values and leaves all other edits in aCable unsaved. It runs in the
// transaction of Save, so a refused remark also takes back the two lengths written before it.
void TCableDetailStore::WriteSiteProgress(const TDbCableTag &aCable) const
{
    const TDbCableTable &cables = FDb.Table<TDbCableTable>();
    const int key = aCable.CABLE_SEQ_NO;
    if (!cables.Exists(key))
        throw std::runtime_error(kCableGone);
    Require(cables.UpdatePulLen(key, aCable.PULLED_LEN), "pulled length");
    Require(cables.UpdateInstLen(key, aCable.INSTALLED_LEN), "installed length");
    Require(cables.UpdateConnRemark(key, aCable.CONN_REMARK), "connection remark");
}

// One statement is whole by itself, so no transaction is opened here. Other unsaved edits on the
// page are not involved.
QString TCableDetailStore::SaveInstallationMethod(int aCableSeqNo, int aMethod) const
{
    try {
        TQvxSQLQuery query(FDb.SDACCon());
        query.setSql(QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = :METHOD "
                                    "WHERE CABLE_SEQ_NO = :CABLE"));
        query.setIntParam(QStringLiteral("METHOD"), aMethod);
        query.setIntParam(QStringLiteral("CABLE"), aCableSeqNo);
        query.exec();
        return {};
    } catch (const std::exception &error) {
        return ErrorText(error);
    }
}

bool TCableDetailStore::NameTaken(const QString &aName) const
{
    return TCable_Utils::DoesCableExistInDb(FDb.SDACCon(), aName);
}

int TCableDetailStore::Copy(const TDbCableTag &aSource, const QString &aNewName, QString &aError) const
{
    // Only the fields assigned below are carried over; the rest keep what a new TCable starts
    // with. Glands and via nodes are not among them. A field added to the cable record later has
    // to be added here too if copies should have it.
    TCable cable;
    // The name is not checked here; NameTaken is the separate test for that.
    cable.CABLE_NAME = aNewName;
    cable.CABLE_TYPE = aSource.CABLE_TYPE;
    cable.DESCRIPTION = aSource.DESCRIPTION;
    cable.PROJECT_CODE = aSource.PROJECT_CODE;
    cable.SYSTEM_NO = aSource.SYSTEM_NO;
    cable.DISCIPLINE_CODE = aSource.DISCIPLINE_CODE;
    cable.CONTRACTOR_CODE = aSource.CONTRACTOR_CODE;
    cable.SEGREGATION_CODE = aSource.SEGREGATION_CODE;
    cable.INSTALLATION_REFERENCE_METHOD = aSource.INSTALLATION_REFERENCE_METHOD;
    cable.FROM_NODE_SEQ_NO = aSource.FROM_NODE_SEQ_NO;
    cable.TO_NODE_SEQ_NO = aSource.TO_NODE_SEQ_NO;
    cable.FROM_TAG_SEQ_NO = aSource.FROM_TAG_SEQ_NO;
    cable.TO_TAG_SEQ_NO = aSource.TO_TAG_SEQ_NO;
    cable.REMARK = aSource.REMARK;
    cable.FROM_TARA_LEN = aSource.FROM_TARA_LEN;
    cable.TO_TARA_LEN = aSource.TO_TARA_LEN;
    cable.INSTALLED_LEN = aSource.INSTALLED_LEN;
    cable.MAX_LEN = aSource.MAX_LEN;
    cable.ESTIMATED_LEN = aSource.ESTIMATED_LEN;
    cable.PHASES = aSource.PHASES;
    cable.POWER_FACTOR = aSource.POWER_FACTOR;
    cable.VOLTAGE = aSource.VOLTAGE;
    cable.CURRENT = aSource.CURRENT;
    cable.MAX_VD = aSource.MAX_VD;
    cable.MAX_START_VD = aSource.MAX_START_VD;
    cable.CALC_VD_NORMAL = aSource.CALC_VD_NORMAL;
    cable.CALC_VD_START = aSource.CALC_VD_START;
    cable.START_POWER_FACTOR = aSource.START_POWER_FACTOR;
    cable.START_CURRENT_FACTOR = aSource.START_CURRENT_FACTOR;
    cable.SHEATH_COLOR = aSource.SHEATH_COLOR;
    cable.CONN_REMARK = aSource.CONN_REMARK;
    try {
        TCable_Utils::SaveNewCable(FDb.SDACCon(), cable, true);
        // The key is read from the same object that was saved, so it is valid only after
        // SaveNewCable has returned.
        return cable.CABLE_SEQ_NO;
    } catch (const std::exception &error) {
        // aError is set on failure only; after a success it still holds whatever the caller had in
        // it.
        aError = ErrorText(error);
        return -1;
    }
}

bool TCableDetailStore::Delete(int aCableSeqNo, QString &aError) const
{
    return TCable_Utils::DeleteCable(FDb.SDACCon(), aCableSeqNo, aError);
}
