#include "GlobalData.h"

#include "DbError.h"
#include "DomainSettings.h"
#include "Folders.h"
#include "IniFile.h"
#include "NameCounter.h"
#include "SqlHelpUnit.h"
#include "UserInterface.h"
#include "VersionInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

TGlobalData *GlobalData = nullptr;

namespace {
const QString UserIniName = QStringLiteral("Quillon.INI");
const QString DbIniName = QStringLiteral("DbInit.INI");
const QString StartupError = QStringLiteral("Startup Error, ");

void ReportStartupError(const QString &aText)
{
    UserInterface().message(StartupError + aText, TMsgKind::Error);
}

void ReportUnreadable(const QString &aFile, const QString &aReason)
{
    ReportStartupError(QStringLiteral("Can not read from program system initialize file : ") + aFile
                       + QStringLiteral(" : ") + aReason);
}

// A damaged line, or a switch of [WebServices] that is no number, would silently read as the
// default; the user is told instead.
QString SettingsDamage(const TIniFile &aIni)
{
    if (const QString damage = aIni.damage(); !damage.isEmpty())
        return damage;
    const QString web = QStringLiteral("WebServices");
    for (const char *key : {"UpdateCheck", "TechInfoCheck", "ShowUpdates"}) {
        const QString value = aIni.readString(web, QLatin1String(key), QString());
        bool isNumber = false;
        value.toInt(&isNumber);
        if (!value.isEmpty() && !isNumber)
            return QStringLiteral("[%1] %2 is not 1 or 0: %3").arg(web, QLatin1String(key), value.left(40));
    }
    return {};
}

// Copies a seed file only where none exists yet; a failed copy shows up when the file is read.
void CopySeedFile(const QString &aSource, const QString &aTarget)
{
    if (QFileInfo::exists(aTarget) || !QFile::copy(aSource, aTarget))
        return;
    // A seed installed read-only must still be writable in the user's own folder.
    QFile::setPermissions(aTarget, QFile::ReadOwner | QFile::WriteOwner);
}
} // namespace

TGlobalData::TGlobalData()
{
    QString dataFolder;
    QString programFolder;
    GetStartupFolders(dataFolder, programFolder);
    Construct(dataFolder, programFolder);
}

TGlobalData::TGlobalData(const QString &aDataFolder, const QString &aProgramFolder)
{
    Construct(aDataFolder, aProgramFolder);
}

TGlobalData::~TGlobalData()
{
    WriteIniFile();
    if (DomainSettings().Db == Db.get())
        DomainSettings().Db = nullptr;
}

void TGlobalData::ApplyDomainSettings() const
{
    TDomainSettings &settings = DomainSettings();
    settings.DefMaxNormalVd = DefMaxNormalVd;
    settings.DefMaxStartVd = DefMaxStartVd;
    settings.StdCurrentCorrectionFactor = StdCurrentCorrectionFactor;
    settings.AutomaticSegmentLength = AutomaticSegmentLength;
    settings.Db = Db.get();
}

void TGlobalData::Construct(const QString &aDataFolder, const QString &aProgramFolder)
{
    HomeDir = EnsureTrailingSlash(aDataFolder);
    SysDir = EnsureTrailingSlash(aProgramFolder);
    ReadEdition();
    SettleHomeDir();
    HomePage = QStringLiteral("https://www.tarvelin.com");
    FormsIniFile = HomeDir + QStringLiteral("FormsPos.INI");
    ReadIniFile();
    LoadDbLinkList();
    CreateDemoProjectOnFirstStart();
    UserFormFile = HomeDir + QStringLiteral("CodeTable_FormsPos.txt");
    Db = std::make_unique<TDbObj>();
    DomainSettings().Db = Db.get();
    SetNameCounterMode(static_cast<int>(TNameCounterMode::Decimal));
}

QString TGlobalData::ProgramDataFile(const QString &aName) const
{
    const QString beside = SysDir + aName;
    if (QFileInfo::exists(beside))
        return beside;
    const QString shared = QDir::cleanPath(SysDir + QStringLiteral("../share/quillon/") + aName);
    return QFileInfo::exists(shared) ? shared : beside;
}

void TGlobalData::ReadEdition()
{
    const QString systemIni = ProgramDataFile(UserIniName);
    if (!QFileInfo::exists(systemIni)) {
        ReportStartupError(QStringLiteral("Can not find program system initialize file : ") + systemIni);
        return;
    }
    const TIniFile ini(systemIni);
    const QString programType = ini.readString(QStringLiteral("SYSTEM"), QStringLiteral("ProgramType"),
                                               QStringLiteral("NO"));
    if (!ini.lastError().isEmpty()) {
        ReportUnreadable(systemIni, ini.lastError());
        return;
    }
    if (const QString damage = SettingsDamage(ini); !damage.isEmpty())
        ReportUnreadable(systemIni, damage);
    FIsService = programType == QStringLiteral("Service");
}

void TGlobalData::SettleHomeDir()
{
    if (QFileInfo::exists(ProgramDataFile(QStringLiteral("USE_SYS.TXT"))))
        return;
    const QString dataLocation = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folderName = FIsService ? QStringLiteral("Quillon Service") : QStringLiteral("Quillon");
    const QString userFolder = dataLocation + QStringLiteral("/Tarvelin/") + folderName;
    if (QFileInfo(userFolder).isDir()) {
        HomeDir = EnsureTrailingSlash(userFolder);
        CopySeedFile(ProgramDataFile(DbIniName), DbIniFile());
        return;
    }
    if (dataLocation.isEmpty() || !QDir().mkpath(userFolder)) {
        ReportStartupError(QStringLiteral("Can not create the settings folder : ") + userFolder
                           + QStringLiteral(" : settings are kept in ") + HomeDir);
        return;
    }
    HomeDir = EnsureTrailingSlash(userFolder);
    FUserFolderCreated = true;
    CopySeedFile(ProgramDataFile(UserIniName), UserIniFile());
    CopySeedFile(ProgramDataFile(DbIniName), DbIniFile());
}

// The pass phrases and salts of the stored credentials; each missing one keeps the value every
// existing "DbInit.INI" was written with.
static void ReadCredentialKeys(const TIniFile &aIni)
{
    const QString section = QStringLiteral("LinkCredentials");
    const TCredentialKeys defaults;
    const auto read = [&](const char *aKey, const QString &aDefault) {
        const QString value = aIni.readString(section, QLatin1String(aKey), QString());
        return value.isEmpty() ? aDefault : value;
    };
    TCredentialKeys &keys = LinkCredentialKeys();
    keys.UserNamePassPhrase = read("UserNamePassPhrase", defaults.UserNamePassPhrase);
    keys.UserNameSalt = read("UserNameSalt", defaults.UserNameSalt);
    keys.PasswordPassPhrase = read("PasswordPassPhrase", defaults.PasswordPassPhrase);
    keys.PasswordSalt = read("PasswordSalt", defaults.PasswordSalt);
}

void TGlobalData::ReadIniFile()
{
    const QString file = UserIniFile();
    LinkCredentialKeys() = TCredentialKeys();
    if (!QFileInfo::exists(file)) {
        ReportStartupError(QStringLiteral("Can not find program system initialize file : ") + file);
        return;
    }
    const TIniFile ini(file);
    const QString reports = QStringLiteral("REPORTS");
    const QString web = QStringLiteral("WebServices");
    ReportSavePath = ini.readString(reports, QStringLiteral("ReportSavePath"), QString());
    if (!ini.lastError().isEmpty()) {
        ReportUnreadable(file, ini.lastError());
        ReportSavePath.clear();
        return;
    }
    // The program folder's file may be this one, and then has been reported already.
    const bool readForEdition = QFileInfo(file) == QFileInfo(ProgramDataFile(UserIniName));
    if (const QString damage = SettingsDamage(ini); !damage.isEmpty() && !readForEdition)
        ReportUnreadable(file, damage);
    Logo1 = ini.readString(reports, QStringLiteral("Logo1"), QString());
    Logo2 = ini.readString(reports, QStringLiteral("Logo2"), QString());
    FWupCheckUpdates = ini.readBool(web, QStringLiteral("UpdateCheck"), true);
    FWupCheckNews = ini.readBool(web, QStringLiteral("TechInfoCheck"), true);
    FWupLastPatchVer = ini.readString(web, QStringLiteral("LastPatchVer"), QString());
    FWupLastUpgradeVer = ini.readString(web, QStringLiteral("LastUpgradeVer"), QString());
    FWupShowUpdates = ini.readBool(web, QStringLiteral("ShowUpdates"), true);
    WupAgentFile = ini.readString(web, QStringLiteral("UpdateAgent"), QString());
    ReadCredentialKeys(ini);
}

bool TGlobalData::WriteIniFile()
{
    TIniFile ini(UserIniFile(), TIniFile::TReading::InMemory);
    const QString reports = QStringLiteral("REPORTS");
    const QString web = QStringLiteral("WebServices");
    ini.writeString(QStringLiteral("SYSTEM"), QStringLiteral("Version"), QStringLiteral("4.00"));
    ini.writeString(reports, QStringLiteral("ReportSavePath"), ReportSavePath);
    ini.writeString(reports, QStringLiteral("Logo1"), Logo1);
    ini.writeString(reports, QStringLiteral("Logo2"), Logo2);
    ini.writeBool(web, QStringLiteral("UpdateCheck"), FWupCheckUpdates);
    ini.writeBool(web, QStringLiteral("TechInfoCheck"), FWupCheckNews);
    ini.writeBool(web, QStringLiteral("ShowUpdates"), FWupShowUpdates);
    ini.writeString(web, QStringLiteral("LastPatchVer"), FWupLastPatchVer);
    ini.writeString(web, QStringLiteral("LastUpgradeVer"), FWupLastUpgradeVer);
    if (ini.updateFile())
        return true;
    UserInterface().message(QStringLiteral("Can not write program system initialize file : ") + UserIniFile()
                                + QStringLiteral(" : ") + ini.lastError(),
                            TMsgKind::Error);
    return false;
}

void TGlobalData::LoadDbLinkList()
{
    const QString file = DbIniFile();
    if (!QFileInfo::exists(file)) {
        ReportStartupError(QStringLiteral("Can not find program system DB initialize file : ") + file);
        return;
    }
    TDBSQLConnectionList loaded;
    try {
        loaded.Load(file);
    } catch (const TDbError &error) {
        ReportStartupError(QStringLiteral("Can not read from program system DB initialize file : ") + file
                           + QStringLiteral(" : ") + error.message());
        return;
    }
    dbList = std::move(loaded);
    for (const QString &link : dbList.LinksWithUnreadableCredentials())
        ReportStartupError(QStringLiteral("The stored user name or password of the project link \"%1\" can not be "
                                          "decrypted (other pass phrases, or a damaged value). It is kept as stored "
                                          "and asked for when the project is opened.")
                               .arg(link));
}

void TGlobalData::CreateDemoProjectOnFirstStart()
{
    // A new user sees a working project at once; the creator reports its own failures.
    if (!FUserFolderCreated || dbList.count() > 0 || QFileInfo::exists(DemoProjectFile()))
        return;
    if (!CreateDemoProject(DemoProjectFile()))
        return;
    auto link = std::make_unique<TDBSQLConnection>();
    link->setName(dbList.GetUniqName(QStringLiteral("Demo project")));
    link->setProvider(TDBSQLConnection::kSQLite);
    link->setDatabase(DemoProjectFile());
    dbList.setLastUsedDatabase(link->name());
    dbList.add(std::move(link));
    try {
        SaveDbLinkList();
    } catch (const TDbError &error) {
        ReportStartupError(QStringLiteral("Can not write program system DB initialize file : ") + DbIniFile()
                           + QStringLiteral(" : ") + error.message());
    }
}

void TGlobalData::SaveDbLinkList()
{
    dbList.save(DbIniFile());
}

QString TGlobalData::ReadCurDbUser() const
{
    return TIniFile(DbIniFile()).readString(QStringLiteral("CUR_DB"), QStringLiteral("DB_USER"), QString());
}

bool TGlobalData::SaveCurDbUser()
{
    const QString userId = User ? User->GetUserId() : QString();
    return TIniFile(DbIniFile()).writeString(QStringLiteral("CUR_DB"), QStringLiteral("DB_USER"), userId);
}

QString TGlobalData::AppName() const
{
    return FIsService ? QStringLiteral("Tarvelin Quillon service") : QStringLiteral("Tarvelin Quillon");
}

void TGlobalData::SetWupLastPatchVer(const QString &aValue)
{
    if (aValue == FWupLastPatchVer)
        return;
    FWupLastPatchVer = aValue;
    FWupShowUpdates = true;
}

void TGlobalData::SetWupLastUpgradeVer(const QString &aValue)
{
    if (aValue == FWupLastUpgradeVer)
        return;
    FWupLastUpgradeVer = aValue;
    FWupShowUpdates = true;
}

const TVersionInfo *ProgramVersionInfo()
{
    static const std::unique_ptr<TVersionInfo> info = [] {
        auto read = std::make_unique<TVersionInfo>(QCoreApplication::applicationFilePath());
        return read->isVersionInfoFound() ? std::move(read) : nullptr;
    }();
    return info.get();
}
