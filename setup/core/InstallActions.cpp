#include "InstallActions.h"
#include "ConfinedPath.h"

#include "FileVersionCheck.h"
#include "Folders.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "IniFileCmd.h"
#include "InstallIni.h"
#include "Macros.h"
#include "MainOption.h"
#include "SetupEngine.h"
#include "UnInstallInfo.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// The hourglass while a loader works; the old shape comes back afterwards.
class TWaitCursor {
public:
  TWaitCursor()
  {
    fSet = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (fSet)
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~TWaitCursor()
  {
    if (fSet)
      QGuiApplication::restoreOverrideCursor();
  }

private:
  bool fSet = false;
};

bool isSelected(int state)
{
  return state == 1 || state == 2;
}

void loadSubOptionLines(TSetupEngine& engine, const TIniFile& ini, const QString& section, TMainOption& mainOption,
                        TSubOption& subOption)
{
  subOption.UpdateInifiles = ini.readInteger(section, QStringLiteral("UpdateFirst"), -1);
  subOption.IniFileCmdList.Clear();
  if (subOption.UpdateInifiles == -1)
    return;
  const auto log = [&engine](const QString& line) { engine.Log(line); };
  for (const QString& line : ini.readSectionValues(section)) {
    if (line.toUpper().startsWith(QLatin1String("UPDATEFIRST=")))
      continue;
    std::unique_ptr<TIniFileCmd> command = ParseIniFileCmd(&engine, &mainOption, &subOption, false, line);
    if (OnlyDefinesVariable(*command))
      command->Execute(engine.Silent, log);
    else if (!command->IniFileName.isEmpty())
      subOption.IniFileCmdList.Add(std::move(command));
    if (!line.startsWith(QLatin1String("<WSU>"), Qt::CaseInsensitive))
      continue;
    std::unique_ptr<TIniFileCmd> forWorkstations =
        ParseIniFileCmd(&engine, &mainOption, &subOption, true, ExpandWsuTag(line));
    forWorkstations->EncodeSysDir = !line.contains(QLatin1String("<NOSYSDIR>"), Qt::CaseInsensitive);
    if (!forWorkstations->IniFileName.isEmpty())
      subOption.IniFileCmdList.Add(std::move(forWorkstations));
  }
}

// The groups section with "WorkStation" after its first letter: IGroups -> IWorkStationGroups.
QString workStationSection(const QString& groupsSection)
{
  return groupsSection.left(1) + QStringLiteral("WorkStation") + groupsSection.mid(1);
}

}  // namespace

bool OnlyDefinesVariable(const TIniFileCmd& command)
{
  const quint32 definitions = command.Option & IniCmdTag::Definitions;
  return definitions != 0 && (definitions & (definitions - 1)) == 0 && (command.Option & ~definitions) == 0;
}

void LoadIniFileCmds(TSetupEngine& engine, const QString& iniFilesSection, const QString& groupsSection)
{
  const TWaitCursor wait;
  engine.GroupUpdate = false;
  const TIniFile* ini = InstallIni();
  if (!ini || !engine.MainOptionList)
    return;
  for (int n = 0; n < engine.MainOptionList->Count(); ++n) {
    TMainOption& mainOption = (*engine.MainOptionList)[n];
    if (!isSelected(mainOption.State()))
      continue;
    for (int m = 0; m < mainOption.SubOption.Count(); ++m) {
      TSubOption& subOption = mainOption.SubOption[m];
      const QString number = QStringLiteral("%1.%2").arg(n + 1).arg(m + 1);
      loadSubOptionLines(engine, *ini, iniFilesSection + number, mainOption, subOption);
      if (LoadGroupCmds(ini, groupsSection + number, subOption.GroupCmdList, &engine.Translations(), &engine))
        engine.GroupUpdate = true;
      LoadGroupCmds(ini, workStationSection(groupsSection) + number, subOption.WStationGrpCmdList, nullptr, &engine);
    }
  }
  auto cleanUp = std::make_unique<TGroupCmdRec>();
  const QString section = QStringLiteral("Cleanup");
  cleanUp->GroupName = ExpandedMacros(ReadIniLangString(*ini, section, QStringLiteral("Group"), QString()), {&engine});
  cleanUp->FileName = JoinPath(Globals().SystemPath, QStringLiteral("setup"));
  cleanUp->Arguments = QStringLiteral("/CleanUp");
  cleanUp->Title = ExpandedMacros(ReadIniLangString(*ini, section, QStringLiteral("Title"), QString()), {&engine});
  cleanUp->ForceCreate = false;
  engine.CleanUpGrp = cleanUp->GroupName.isEmpty() || cleanUp->Title.isEmpty() ? nullptr : std::move(cleanUp);
  if (engine.CleanUpGrp)
    engine.GroupUpdate = true;
}

void ExecuteIniFileCmds(TSetupEngine& engine, TOptionList<TIniFileCmd>& list)
{
  const auto log = [&engine](const QString& line) {
    if (engine.doLog)
      engine.Log(line);
  };
  for (int i = 0; i < list.Count(); ++i) {
    TIniFileCmd& command = list[i];
    if (command.ConfineTo.isEmpty() || ConfinedOrRefused(engine, command.ConfineTo, command.IniFileName))
      command.Execute(engine.Silent, log);
  }
}

bool LoadGroupCmds(const TIniFile* iniFile, const QString& section, TGroupCmdList& list,
                   const TTranslation* translation, const TSetupEngine* engine)
{
  list.Clear();
  if (!iniFile)
    return false;
  for (int k = 1; !ReadIniLangString(*iniFile, section, QStringLiteral("GroupName%1").arg(k), QString()).isEmpty(); ++k) {
    auto command = std::make_unique<TGroupCmdRec>();
    command->LoadFromIniFile(iniFile, section, k, translation, engine);
    list.Add(std::move(command));
  }
  return list.Count() > 0;
}

void LoadVersionChecks(TSetupEngine& engine)
{
  const TWaitCursor wait;
  engine.VersionCheckList.clear();
  // Read as the profile functions read: a value in one pair of quotes loses them.
  const TIniFile ini(Globals().InstallIniFileName, TIniFile::TReading::Profile);
  const QString section = QStringLiteral("UVersionCheck");
  for (int k = 0; k <= 10; ++k) {
    const QString suffix = k == 0 ? QString() : QString::number(k);
    const QString value = ApplyNetTags(ReadIniLangString(ini, section, QStringLiteral("File") + suffix, QString()));
    if (value.isEmpty())
      continue;
    const QStringList parts = value.split(u',');
    const QString file = parts.size() > 1 ? parts.at(0) : QString();
    const QString testSection = parts.size() > 1 ? parts.at(1) : parts.at(0);
    const QString test = parts.size() > 2 ? parts.mid(2).join(u',') : QString();
    auto check = std::make_shared<TFileVersionCheck>();
    const TMacroContext context{&engine, nullptr, nullptr, nullptr};
    check->SetVersionTest(ExpandedMacros(DescriptionPath(file), context), ExpandedMacros(testSection, context),
                          ExpandedMacros(test, context));
    check->ErrorText = ExpandedMacros(ReadIniLangString(ini, section, QStringLiteral("Error") + suffix, QString()), context);
    engine.VersionCheckList << check;
  }
}

void LoadUpdatePaths(TSetupEngine& engine)
{
  const TIniFile* ini = InstallIni();
  if (!ini || !engine.MainOptionList)
    return;
  const auto withoutDelimiter = [](QString value) {
    while (value.size() > 1 && value.endsWith(u'/'))
      value.chop(1);
    return value;
  };
  for (int n = 0; n < engine.MainOptionList->Count(); ++n) {
    TMainOption& mainOption = (*engine.MainOptionList)[n];
    const QString mainPathRef = ReadIniLangString(*ini, QStringLiteral("UMainOption%1").arg(n + 1), QStringLiteral("MainPath"), QString());
    const QString mainPath = withoutDelimiter(ExpandedMacros(ReadIniCmdValue(&engine, mainPathRef), {&engine, &mainOption}));
    if (!mainPath.isEmpty())
      mainOption.Path = mainPath;
    for (int m = 0; m < mainOption.SubOption.Count(); ++m) {
      TSubOption& subOption = mainOption.SubOption[m];
      const QString aliasRef = ReadIniLangString(*ini, QStringLiteral("USubOption%1.%2").arg(n + 1).arg(m + 1),
                                                 QStringLiteral("LibAlias"), QString());
      subOption.LibAlias = ExpandedMacros(ReadIniCmdValue(&engine, aliasRef), {&engine, &mainOption, &subOption});
    }
  }
}
