#include "GlobalDefs.h"

#include "SetupUtils.h"

TGlobalDefs& Globals()
{
  static TGlobalDefs globals;
  return globals;
}

void TGlobalDefs::reset()
{
  *this = TGlobalDefs();
  InstallPath = DefaultInstallPath();
}

QString DefaultInstallPath()
{
  return GetProgramFilesDir();
}
