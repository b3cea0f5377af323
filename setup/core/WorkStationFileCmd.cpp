#include "WorkStationFileCmd.h"

#include "InstallIni.h"
#include "Macros.h"

#include <utility>

QString TWorkStationFileCmd::SetOption(const QString& aOption)
{
  Option = wsCopyAllways;
  for (const auto& [tag, option] : {std::pair{QStringLiteral("<FILEEXISTS>"), wsFileExists},
                                    std::pair{QStringLiteral("<FILENOTEXISTS>"), wsFileNotExists}})
    if (aOption.startsWith(tag, Qt::CaseInsensitive)) {
      Option = option;
      return aOption.mid(tag.size());
    }
  return aOption;
}

void TWorkStationFileCmd::SetOptionAndFileName(const QString& aOption)
{
  FileName = DescriptionPath(ExpandedMacros(SetOption(aOption)));
}
