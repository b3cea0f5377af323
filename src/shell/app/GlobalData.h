#pragma once
// The application-wide state: the program and settings folders, the edition, the per-user
// settings of "Quillon.INI", the project links of "DbInit.INI" and the project settings read at
// logon. The main window creates it first and frees it last; everything else reaches it through
// GlobalData. GUI-free: problems at start are reported through UserInterface().
#include "CodeTableCaches.h"
#include "DbObj.h"
#include "DbUser.h"
#include "SQL_ConnectionList.h"

#include <QString>
#include <QStringList>
#include <memory>

class TGlobalData
{
public:
    // Settles the folders from the running program and its command line.
    TGlobalData();
    // Settles the folders from a given data folder (the "/N" folder or the program folder) and
    // program folder.
    TGlobalData(const QString &aDataFolder, const QString &aProgramFolder);
    // Writes "Quillon.INI".
    ~TGlobalData();

    TGlobalData(const TGlobalData &) = delete;
    TGlobalData &operator=(const TGlobalData &) = delete;

    // Writes the per-user "Quillon.INI", keeping keys the program does not know; false (and a
    // message) when the file cannot be written.
    bool WriteIniFile();
    // Reloads dbList from "DbInit.INI"; a missing or unreadable file leaves the list as it was.
    void LoadDbLinkList();
    // Raises TDbError (the file left as it was) when the links cannot be written.
    void SaveDbLinkList();
    // The demonstration project made at a user's first start, in the settings folder.
    QString DemoProjectFile() const { return HomeDir + QStringLiteral("Quillon demo project.qvx"); }
    // The user id that logged on last ([CUR_DB] "DB_USER" of "DbInit.INI"), empty when none.
    QString ReadCurDbUser() const;
    // Writes the id of User (empty without one); false when the file cannot be written.
    bool SaveCurDbUser();
    // The lookup caches of the code tables, each built on first read on the open project.
    TCable_SpecCache &DicCable_Spec() { return FCaches.DicCable_Spec(); }
    TCable_TypeCache &DicCableTypeCache() { return FCaches.DicCableTypeCache(); }
    TCableWayTypeCache &DicCableWayTypeCache() { return FCaches.DicCableWayTypeCache(); }
    TSegregationCache &DicSegregationCache() { return FCaches.DicSegregationCache(); }
    // Drops all four; they hold rows of the project that was open.
    void ResetCaches() { FCaches.ResetCaches(); }
    // Hands the project settings the domain objects use (and Db) on to them; after the logon
    // read them and whenever they change.
    void ApplyDomainSettings() const;
    // Whether the data-access object has a project open.
    bool IsConnected() const { return Db && Db->Connected(); }

    // "Tarvelin Quillon service" in the service edition, "Tarvelin Quillon" otherwise.
    QString AppName() const;
    QString WupLangCode() const { return QStringLiteral("1033"); }
    QString WupProgID() const { return FIsService ? QStringLiteral("52") : QStringLiteral("50"); }

    // A program data file: beside the executable, else in ../share/quillon, else the name beside
    // the executable (which then does not exist).
    QString ProgramDataFile(const QString &aName) const;
    QString UserIniFile() const { return HomeDir + QStringLiteral("Quillon.INI"); }
    QString DbIniFile() const { return HomeDir + QStringLiteral("DbInit.INI"); }

    bool WupCheckUpdates() const { return FWupCheckUpdates; }
    void SetWupCheckUpdates(bool aValue) { FWupCheckUpdates = aValue; }
    bool WupCheckNews() const { return FWupCheckNews; }
    void SetWupCheckNews(bool aValue) { FWupCheckNews = aValue; }
    bool WupShowUpdates() const { return FWupShowUpdates; }
    void SetWupShowUpdates(bool aValue) { FWupShowUpdates = aValue; }
    const QString &WupLastPatchVer() const { return FWupLastPatchVer; }
    // A value that differs from the kept one turns WupShowUpdates on.
    void SetWupLastPatchVer(const QString &aValue);
    const QString &WupLastUpgradeVer() const { return FWupLastUpgradeVer; }
    void SetWupLastUpgradeVer(const QString &aValue);
    bool IsService() const { return FIsService; }
    void SetIsService(bool aValue) { FIsService = aValue; }

    // The data-access object, created unconnected; the project links; the logged-on user.
    std::unique_ptr<TDbObj> Db;
    TDBSQLConnectionList dbList;
    std::unique_ptr<TDbUser> User;

    QString HomePage;
    // The web-update agent ([WebServices] "UpdateAgent"); empty: "KxvWup" in the program folder.
    QString WupAgentFile;
    QString UserFormFile;
    QString HomeDir;        // per-user settings folder, ending in "/"
    QString SysDir;         // program folder, ending in "/"
    QString FormsIniFile;
    QString ReportSavePath;
    QString Logo1;
    QString Logo2;
    QString LastImportFilePath;
    QStringList WireColorCodeList;
    QStringList WireColorDescList;
    // Wire cross sections, filled by the routing dialog when it opens.
    QStringList WireCrossSectionList;

    // Project settings, read at logon.
    double LocalTemp = 20.0;
    int DefMaxNormalVd = 2;
    int DefMaxStartVd = 20;
    double StdCurrentCorrectionFactor = 0.0;
    double DefCablewayDistance = 0.0;
    bool ServiceEditMode = false;
    bool AutomaticSegmentLength = false;
    bool ConnectionNaming = true;
    QString ConnectionNamingSeparator;
    bool ConnectionNamingSpaced = true;
    int UILanguage = 0;

private:
    void Construct(const QString &aDataFolder, const QString &aProgramFolder);
    void ReadEdition();
    void SettleHomeDir();
    void ReadIniFile();
    void CreateDemoProjectOnFirstStart();

    bool FWupCheckUpdates = true;
    bool FWupCheckNews = true;
    QString FWupLastPatchVer;
    QString FWupLastUpgradeVer;
    bool FWupShowUpdates = true;
    bool FIsService = false;
    bool FUserFolderCreated = false;   // this is the user's first start
    TCodeTableCaches FCaches{[this] { return Db ? Db->SDACCon() : QSqlDatabase(); }};
};

// The one application state, set by the main window while it exists.
extern TGlobalData *GlobalData;

class TVersionInfo;
// The version record of the running program, read once; null when the program carries none.
const TVersionInfo *ProgramVersionInfo();
