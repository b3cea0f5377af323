#pragma once
// A cable as one CABLE row (fields named after the columns) and its class operations: look up,
// load, insert, update and delete with everything that hangs on it; sign and test statuses,
// recompute the routed length from the stored route, and move cables on drums and nodes.
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

class TQvxSQLQuery;

class TCable
{
public:
    // Every field zero or empty except the project defaults for voltage drops and current
    // correction (DomainSettings()).
    TCable();

    int CABLE_SEQ_NO = 0;
    QString CABLE_TYPE;
    QString SEGREGATION_CODE;
    int FROM_TAG_SEQ_NO = 0;
    int TO_TAG_SEQ_NO = 0;
    int FROM_NODE_SEQ_NO = 0;
    int TO_NODE_SEQ_NO = 0;
    int DRUM_SEQ_NO = 0;
    int FROM_GLAND_SEQ_NO = 0;
    int TO_GLAND_SEQ_NO = 0;
    double FROM_TARA_LEN = 0;
    double TO_TARA_LEN = 0;
    double MAX_LEN = 0;
    double ESTIMATED_LEN = 0;
    double ROUTED_LEN = 0;
    double PULLED_LEN = 0;
    int PHASES = 0;
    double POWER_FACTOR = 0;
    double VOLTAGE = 0;
    double CURRENT = 0;
    double MAX_VD = 0;
    QString SHEATH_COLOR;
    QDateTime INSERTED_DATE;
    QString INSERTED_BY;
    QDateTime UPDATED_DATE;
    QString UPDATED_BY;
    QString CONN_REMARK;
    double INSTALLED_LEN = 0;
    double CURR_CORR_FACTOR = 0;
    double CALC_VD_NORMAL = 0;
    double CALC_VD_START = 0;
    double START_POWER_FACTOR = 0;
    double START_CURRENT_FACTOR = 0;
    double MAX_START_VD = 0;
    QDateTime EDITING_DATE;
    QString EDITING_BY;
    int INSTALLATION_REFERENCE_METHOD = 0;
    QString CABLE_NAME;
    QString DESCRIPTION;
    QString PROJECT_CODE;
    QString LOCATION_CODE;
    QString CONTRACTOR_CODE;
    QString SYSTEM_NO;
    QString DISCIPLINE_CODE;
    QString REMARK;
    QString OP_STATUS_HIST;

    // Every field but the key and the audit and editing stamps equal: texts exactly, doubles
    // within 0.0001.
    bool EqualTo(const TCable &aCable) const;
};

class TCable_Utils
{
public:
    // --- look up, load, save, delete -----------------------------------------------------------
    // The key of the first cable of that name; -1 when none.
    static int GetCableSeqNo(const QSqlDatabase &aCon, const QString &aCableName);
    static bool DoesCableExistInDb(const QSqlDatabase &aCon, const QString &aCable_name);
    // The one cable of that name; nullptr for none or several.
    static std::unique_ptr<TCable> GetCableFromDb(const QSqlDatabase &aCon, const QString &aCableName);
    // Raises "No cable found for Seq. no: N".
    static std::unique_ptr<TCable> GetCableFromDb(const QSqlDatabase &aCon, int aTAG_SEQ_NO);
    // Inserts the cable in one statement and sets its key and update stamp. Refuses a name
    // another cable has (in any letter case: "The name is already used.") and negative lengths.
    // Without aUseTransaction the caller must hold one. Raises "Save new cable failed." with the
    // reason; nothing stays written.
    static void SaveNewCable(const QSqlDatabase &aCon, TCable &aCable, bool aUseTransaction);
    // Every column but the name, the insert stamp, status and histories, in one statement, and
    // only while the row still carries the UPDATED_DATE/UPDATED_BY it was loaded with (a change
    // by someone else since is refused, naming who and when); aCable takes the new stamp.
    // Raises "Cable update failed." with the reason.
    static void UpdateCable(const QSqlDatabase &aCon, TCable &aCable, bool aUseTransaction);
    // The cable with its wire connections, wires, route, cable documents and via nodes, in one
    // transaction; false with "Cannot delete cable" and nothing deleted on failure.
    static bool DeleteCable(const QSqlDatabase &aCon, int aTag_seq_no, QString &aErrorMessage);
    // The same for every cable of aKeys at once, in a fixed number of statements.
    static bool DeleteCables(const QSqlDatabase &aCon, const QList<int> &aKeys, QString &aErrorMessage);

    // --- statuses and lengths (inside the caller's transaction when there is one) --------------
    // Signs or clears one of the statuses 1 to 7, 10, 14 to 19 and stores the main status;
    // raises "Unknown status" for any other before writing.
    static void UpdateCableStatus(const QSqlDatabase &aCon, int aCableSeqNo, int aStatusIndex, bool aSet);
    static bool HasStatus(const QSqlDatabase &aCon, int aCableSeqNo, int aStatusIndex);
    static bool IsCableReleased(const QSqlDatabase &aCon, int aCableSeqNo);
    static bool IsCableRouted(const QSqlDatabase &aCon, int aCableSeqNo);
    // ROUTED_LEN from the stored route: the cableway lengths plus the jumps between cableway
    // ends at the shared nodes. Raises when route rows no longer reach a segment, cableway and
    // node connection.
    static void UpdateRoutedLength(const QSqlDatabase &aCon, int aTagSeqNo);
    // The same for every cable whose key stands in aCables (a condition on a key such as
    // "= :KEY" or "IN (SELECT ... :KEY)", aKey its value), in two statements whatever their number.
    static void UpdateRoutedLengths(const QSqlDatabase &aCon, const QString &aCables, int aKey);
    // The same for the cables aCables.
    static void UpdateRoutedLengths(const QSqlDatabase &aCon, const QList<int> &aCables);
    // Raises, as the routed lengths do, when a route row of aCables no longer reaches its
    // segment, cableway and node connection.
    static void CheckRoutesComplete(const QSqlDatabase &aCon, const QList<int> &aCables);
    static void UpdateCableDrum(const QSqlDatabase &aCon, int aCableSeqNo, int aDrumSeqNo);
    static void UpdateCableDrum(const QSqlDatabase &aCon, const QList<int> &aCables, int aDrumSeqNo);
    static void RemoveCablesFromDrum(const QSqlDatabase &aCon, int aDrumSeqNo);
    // -1 keeps a node, 0 clears it, a positive key sets it.
    static void UpdateCableNodes(const QSqlDatabase &aCon, int aTagSeqNo, int aFromNodeSeqNo, int aToNodeSeqNo);
    static void UpdateCableNodes(const QSqlDatabase &aCon, const QList<int> &aCables, int aFromNodeSeqNo, int aToNodeSeqNo);

private:
    static void WriteCable(const QSqlDatabase &aCon, TCable &aCable);
    static QString SignatureColumn(int aStatusIndex, bool aForTest);
    static void UpdateRoutedLengths(const QSqlDatabase &aCon, const QString &aCables,
                                    const std::function<void(TQvxSQLQuery &)> &aBind);
};
