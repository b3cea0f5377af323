#include "CommonFileCmd.h"

#include "FileVersionCheck.h"
#include "Folders.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "Macros.h"
#include "MainOption.h"
#include "SetupMessages.h"
#include "SetupUtils.h"

#include <QDir>
#include <QFileInfo>

void TCommonFileCmd::copyOne(const QString& source, bool onlyOverExisting, bool silent, QStringList* errorLog)
{
  if (!QFileInfo(source).isFile())
    return;
  const QString folder = ExpandedMacros(DescriptionPath(CommonFolder));
  const QString target = JoinPath(folder, QFileInfo(source).fileName());
  if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
    // Without version information on either side the two count as equal: nothing is copied.
    const TfileVersion sourceVersion = TfileVersion::CreateAndLoadVersionInfo(source);
    if (sourceVersion.TestVersion(vtEqualOrLess, TfileVersion::CreateAndLoadVersionInfo(target)))
      return;
  } else if (onlyOverExisting) {
    return;
  }
  if (OnCopyBegin)
    OnCopyBegin(source, target);
  QDir().mkpath(folder);
  if (CopyFileWithAttr(source, target, 0) == 0)
    return;
  const QString text = FormatLangStr(227, {source, folder});
  if (errorLog)
    *errorLog << GetLangStr(181) + QStringLiteral(": ") + text;
  else if (!silent)
    MsgDlgOk(GetLangStr(181), text, mtWarning);
}

bool TCommonFileCmd::Execute(bool silent, QStringList* errorLog)
{
  RequiereReboot = false;
  static const QString existsTag = QStringLiteral("<FileExists>");
  for (QString entry : ListToStrings(Files)) {
    const bool onlyOverExisting = entry.contains(existsTag, Qt::CaseInsensitive);
    entry.remove(existsTag, Qt::CaseInsensitive);
    const QString path = JoinPath(Sourcepath, DescriptionPath(entry));
    if (!entry.contains(u'*') && !entry.contains(u'?')) {
      copyOne(path, onlyOverExisting, silent, errorLog);
      continue;
    }
    const QFileInfo pattern(path);
    const QDir folder(pattern.path(), pattern.fileName(), QDir::Name, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& match : folder.entryList())
      copyOne(folder.filePath(match), onlyOverExisting, silent, errorLog);
  }
  return RequiereReboot;
}

void TCommonFileCmd::SaveToIniFile(TIniFile& iniFile, const QString& section, int keySuffix) const
{
  const QString n = QString::number(keySuffix);
  iniFile.writeString(section, QStringLiteral("CommonFolder") + n, CommonFolder);
  iniFile.writeString(section, QStringLiteral("SourcePath") + n, doEncodeSysdir ? EncodeSysDir(Sourcepath) : Sourcepath);
  iniFile.writeString(section, QStringLiteral("Files") + n, Files);
}

void TCommonFileList::addCommonFileCmds(const QString& sourcepath, const QString& commonFolder,
                                        const QString& commonfiles, bool doEncodeSysdir)
{
  if (commonFolder.isEmpty() || commonfiles.isEmpty())
    return;
  auto command = std::make_unique<TCommonFileCmd>();
  command->Sourcepath = sourcepath;
  command->CommonFolder = commonFolder;
  command->Files = commonfiles;
  command->doEncodeSysdir = doEncodeSysdir;
  Add(std::move(command));
}

bool TCommonFileList::CopyCommonFiles(bool silent, QStringList* errorLog)
{
  bool reboot = false;
  for (int i = 0; i < Count(); ++i)
    reboot = (*this)[i].Execute(silent, errorLog) || reboot;
  return reboot;
}

void TCommonFileList::SaveToIniFile(TIniFile& iniFile, const QString& section, int keySuffix) const
{
  for (int i = 0; i < Count(); ++i)
    (*this)[i].SaveToIniFile(iniFile, section, keySuffix + i);
}

void TCommonFileList::LoadFromIniFile(const TIniFile& iniFile, const QString& section, int keySuffix)
{
  for (int n = keySuffix;; ++n) {
    const QString suffix = QString::number(n);
    const QString files = ReadIniLangString(iniFile, section, QStringLiteral("Files") + suffix, QString());
    const QString source = ExpandedMacros(ReadIniLangString(iniFile, section, QStringLiteral("SourcePath") + suffix, QString()));
    const QString folder = ReadIniLangString(iniFile, section, QStringLiteral("CommonFolder") + suffix, QString());
    if (files.isEmpty() || folder.isEmpty())
      return;
    addCommonFileCmds(source, folder, files, false);
  }
}

bool CopySubOptionCommonFiles(const TSubOption& subOption, const QString& sourcepath, bool doEncodeSysdir,
                              bool silent, QStringList* errorLog)
{
  if (subOption.CommonFolder.isEmpty() || subOption.Commonfiles.isEmpty())
    return false;
  TCommonFileCmd command;
  command.CommonFolder = subOption.CommonFolder;
  command.Files = subOption.Commonfiles;
  command.Sourcepath = sourcepath.isEmpty() ? QDir::currentPath() : sourcepath;
  command.doEncodeSysdir = doEncodeSysdir;
  if (subOption.OnBeginCopyCommonFile)
    command.OnCopyBegin = subOption.OnBeginCopyCommonFile;
  return command.Execute(silent, errorLog);
}
