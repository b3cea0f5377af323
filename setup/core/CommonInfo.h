#pragma once
// One information page of the install description: its lines, or a file that holds them, and
// when it is shown (network and terminal-server runs).

#include "OptionItem.h"

#include <QString>
#include <QStringList>

class TIniFile;
class TTranslation;

class TCommonInfo : public TOptionItem {
public:
  std::unique_ptr<TOptionItem> Copy() const override { return std::make_unique<TCommonInfo>(*this); }

  // True when the section names a file or holds at least one line.
  bool LoadFromIniFile(const TIniFile* iniFile, const QString& section);
  bool doShow(bool doNetInstall, bool doTSInstall) const;
  // The page's lines, translated and expanded.
  QStringList getInfoStrings(const TTranslation& translation) const;

  QStringList info;
  QString infofile;
  int netshow = 1;
};

class TStartInfo : public TCommonInfo {};
class TFinalInfo : public TCommonInfo {};
