#pragma once
// The program's one door to the open project database: the connection, the cable status list,
// and the factories for queries. The table gateways (TDbTable descendants) hang on it.
#include "CodeTableList.h"
#include "QvxSQLQuery.h"
#include "SQL_Connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

class QImage;
class TDbTable;
class TDbQvxCableRouteTable;
class TDbCableTagTable;
class TDbCableWireTable;
class TDbConnTable;
class TDbSegmentTable;
class TDbQvxSegmentsTable;
class TDbQvxSegmentsCADTable;
class TDbNodeTable;

class TDbObj
{
public:
    TDbObj();
    ~TDbObj();
    TDbObj(const TDbObj &) = delete;
    TDbObj &operator=(const TDbObj &) = delete;

    // Closes any open connection, then opens the project of aDBConn. Raises TDbError with one
    // clear message when the link cannot be opened (file missing or in use, not a database,
    // server not answering, login refused, a SQL Server link); the connection stays closed and
    // nothing on disk changes.
    void DbConnect(const TDBSQLConnection &aDBConn);
    void Disconnect();
    // A project is open; its server session may have been lost meanwhile (SessionLost), which
    // the next statement of a user action repairs when the server answers.
    bool Connected() const;
    bool SessionLost() const;
    // The open project connection (invalid while not connected).
    QSqlDatabase SDACCon() const { return m_con; }
    const TSqlDialect &dialect() const { return TSqlDialect::forConnection(m_con); }
    QString ConnectedLinkName() const { return m_linkName; }
    // A project file that this user may only read (the file or its folder is not writable) is
    // opened for reading: nothing can be saved until the file may be written.
    bool IsReadOnly() const { return m_readOnly; }
    // Whether aCon was opened that way.
    static bool IsReadOnlyConnection(const QSqlDatabase &aCon);

    std::unique_ptr<TQvxSQLQuery> CreateQuery() const;
    static std::unique_ptr<TQvxSQLQuery> CreateQuery(const QSqlDatabase &aCon);
    // A query with SQLStr as its statement, opened; the caller owns it.
    std::unique_ptr<TQvxSQLQuery> ReturnQuery(const QString &SQLStr) const;
    // Runs one statement without rows; true when it ran (a failure is raised).
    bool RunQuery(const QString &SQLStr) const;
    // Appends a header line (the first NoOfFields field names, all when negative, joined by "#")
    // and one display row per result row. Uses q when given (its statement is replaced).
    void ReturnDataQuery(const QString &SQLStr, QStringList &QueryResult, int NoOfFields,
                         TQvxSQLQuery *q = nullptr) const;

    // How long a statement waits for a project file that another program has locked.
    static inline int SqliteBusyTimeoutMs = 5000;

    // The table gateway of class Gateway (a TDbTable descendant), made on first use and owned
    // here, so that gateways are added without changing this class. Gateways hold no state.
    template <class Gateway>
    Gateway &Table()
    {
        auto found = m_tables.find(std::type_index(typeid(Gateway)));
        if (found == m_tables.end())
            found = m_tables.emplace(std::type_index(typeid(Gateway)), std::make_unique<Gateway>(*this)).first;
        return static_cast<Gateway &>(*found->second);
    }

    // The gateways of route rows, cables with their ends, wires, connections, segments, nodes.
    TDbQvxCableRouteTable &QvxCableRoute();
    TDbCableTagTable &CableTag();
    TDbCableWireTable &CableWire();
    TDbConnTable &Conn();
    TDbSegmentTable &Segment();
    TDbQvxSegmentsTable &QvxSegments();
    TDbQvxSegmentsCADTable &QvxSegmentsCAD();
    TDbNodeTable &Node();

    // The store of named binary objects (RAW_DATA; AId above 0, described by its id's name).
    // Failures are logged; the results are the failure values named.
    bool RawData_Exists(int AId) const;                              // false after a failure
    int RawData_Delete(int AId) const;                               // 0 or -1
    int RawData_SaveFile(int AId, const QString &AFileName) const;   // 0 or -2
    // Without a row the file is not touched (0).
    int RawData_LoadFile(int AId, const QString &AFileName) const;   // 0 or -2
    // Text lists are stored as UTF-8 with byte-order mark and CR LF, and read in the encoding of
    // their byte-order mark, else as UTF-8, else as Windows-1252. No row: an empty list, 0.
    int RawData_LoadToStrList(int AId, QStringList &AStrList) const; // 0 or -1
    int RawData_SaveStrList(int AId, const QStringList &AStrList) const; // 0 or -2
    // The lines joined by line breaks, trimmed.
    void RawData_LoadToStr(int AId, QString &AStr) const;
    int RawData_SaveStr(int AId, const QString &AStr) const;         // 0 or -2
    // Pictures are stored as BMP (transparency is not kept) and read in whatever picture format
    // the bytes are. No row or no data: an empty picture, 0. Bytes that are no picture leave
    // ABitmap as it was (-1).
    int RawData_LoadToBmp(int AId, QImage &ABitmap) const;           // 0 or -1
    // An empty picture is stored as no data.
    int RawData_SaveBmp(int AId, const QImage &ABitmap) const;       // 0 or -2
    // The bytes of the row (nothing without a row), and storing them; both raise on failure.
    std::optional<QByteArray> RawData_Load(int AId) const;
    void RawData_Save(int AId, const QByteArray &AData) const;

    // Older generic operations on a table named by the caller (a plain identifier of the
    // project's tables, else refused with TDbError before anything is written). Values are bound;
    // a value "#NULL", "#<number>" or "#GETDATE()" is written as that expression, any other as
    // its upper-cased text. They raise on failure, so true means "ran".
    // Runs a statement the program made, with the audit parameters when it names them; false
    // with the message in DbErrorString on failure.
    bool Run_SqlCommand(const QString &ASql);
    bool RecordExist(const QString &TableName, const QString &Column, const QString &Value, bool AsString) const;
    bool RecordDelete(const QString &TableName, const QString &Column, const QString &Value, bool AsString) const;
    // Values in column order; a leading identity key (not CABLE's) is left out.
    bool RecordInsert(const QString &TableName, const QStringList &Values) const;
    // Every column but the first; Values start at the first entry when Column is a key
    // ("SEQ_NO"), else at the second.
    bool RecordUpdate(const QString &TableName, const QStringList &Values, const QString &Column,
                      const QString &Value) const;
    // The key of the first node of this number, or -1.
    int NodeExist(const QString &NodeNo) const;
    // An existing number is refused with an error message and answers that node's key.
    int NodeInsert(const QString &NodeNo, const QString &Description, int X, int Y, int Z) const;
    bool NodeUpdate(int NodeSeqNo, const QString &NodeNo, const QString &Description, int X, int Y, int Z) const;
    // Fills missing audit values: AType "I" the insert pair (and the update pair) where
    // INSERTED_BY is NULL, else the update pair where UPDATED_BY is NULL. 0, or -2 logged.
    int SetInsertUpdateData(const QString &AType, const QString &ATable) const;
    int CableRouteAdd(int ATagSeqNo, int ASegSeqNo, int AOrder) const; // 0, or -2 logged
    // Deletes every cable type of the specification in one transaction when none is in use;
    // true when they were deleted.
    bool CableSpec_Type_wire_Delete(const QString &ACableSpecCode);
    // Cuts the first "#"-separated field (display-row quoting undone) off ARow.
    static void CutField(QString &ARow, QString &AField);

    // Message of the last failure of Run_SqlCommand.
    QString DbErrorString;
    // The 21 cable status codes with their texts.
    TCodeTableList CableStatusList;

private:
    void openSqlite(const TDBSQLConnection &aLink);
    bool sqliteWrites();
    void openPostgres(const TDBSQLConnection &aLink);
    void runSetup(const QString &aSql);
    // The statements that prepare a PostgreSQL session, at the first open and after a lost one.
    static QStringList postgresSessionSetup();
    void reopenPostgres();
    [[noreturn]] void fail(const TDbError &aError);
    // The columns of a table named by a caller, in table order; raises for a name that is none.
    QStringList TableColumns(const QString &TableName) const;
    QString CheckedColumn(const QString &TableName, const QString &Column) const;

    std::unordered_map<std::type_index, std::unique_ptr<TDbTable>> m_tables;
    QString m_connectionName;
    QSqlDatabase m_con;
    QString m_linkName;
    bool m_readOnly = false;
};
