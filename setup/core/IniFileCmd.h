#pragma once
// An edit line of the install description: tags, then a target (an INI file or a registry root),
// a section or key path, a key or value name and a value. It writes, deletes, renames or reorders
// an entry, or defines a variable from one, under the conditions of its tags. Also the condition
// language of the Conditions values of choices and external programs.

#include "OptionItem.h"

#include <QString>

#include <functional>
#include <memory>

class TSetupEngine;
class TMainOption;
class TSubOption;

enum TIniFIleCmdType { itIniFile, itRegistry };

namespace IniCmdTag {
constexpr quint32 FileExists = 0x1;
constexpr quint32 FileNotExists = 0x2;
constexpr quint32 KeyExists = 0x4;
constexpr quint32 KeyNotExists = 0x8;
constexpr quint32 Net = 0x10;
constexpr quint32 NoNet = 0x20;
constexpr quint32 DeleteSection = 0x80;
constexpr quint32 DeleteKey = 0x100;
constexpr quint32 DefPath = 0x200;
constexpr quint32 DefVar = 0x400;
constexpr quint32 DefVal = 0x800;
constexpr quint32 DefExistsVal = 0x1000;
constexpr quint32 If = 0x2000;
constexpr quint32 IfNot = 0x4000;
constexpr quint32 RenameKey = 0x8000;
constexpr quint32 TS = 0x10000;
constexpr quint32 NoTS = 0x20000;
constexpr quint32 Arrange = 0x80000;
constexpr quint32 Definitions = DefPath | DefVar | DefVal | DefExistsVal;
}  // namespace IniCmdTag

class TIniFileCmd : public TOptionItem {
public:
  std::unique_ptr<TOptionItem> Copy() const override { return std::make_unique<TIniFileCmd>(*this); }

  // Reads the tags at the start and answers the rest of the line.
  QString SetOption(const QString& aOption);
  // The same, and takes the target off the rest.
  QString SetOptionAndIniFileName(const QString& aOption);

  // Runs the command. Silent shows no dialog; every log line and error text goes to log when set.
  void Execute(bool silent, const std::function<void(const QString&)>& log = {});

  QString IniFileName;
  QString Section;
  QString Key;
  QString Value;
  QString varname;
  QString VarValue;
  QString VarTest;
  quint32 Option = 0;
  TIniFIleCmdType CmdType = itIniFile;
  bool EncodeSysDir = false;
  QString ConfineTo;  // the folder the INI file must stay in; empty when it may lie anywhere

private:
  bool skippedByTags() const;
  void fail(const QString& text, bool silent, const std::function<void(const QString&)>& log) const;
  void executeIni(bool silent, const std::function<void(const QString&)>& log);
  void executeIniOnFile(bool silent, const std::function<void(const QString&)>& log);
  void executeRegistry(bool silent, const std::function<void(const QString&)>& log);
  void defineIni(const std::function<void(const QString&)>& log);
  void defineRegistry(const std::function<void(const QString&)>& log);
  void define(const QString& value, bool registry, const std::function<void(const QString&)>& log) const;
  bool writeIni(const std::function<void(const QString&)>& log);
  void renameIni(const std::function<void(const QString&)>& log);
  void arrangeIni(const std::function<void(const QString&)>& log);
};

// One command from one edit line; with forWsu the paths of the key become %HOMEDIR%.
std::unique_ptr<TIniFileCmd> ParseIniFileCmd(const TSetupEngine* engine, const TMainOption* mainOption,
                                             const TSubOption* subOption, bool forWsu, const QString& line);

// "&" joins parts that must all hold, "|" alternatives of which one must; a comparison is a
// variable name, one of >=, <=, <>, =, >, < and a literal. An empty text holds.
bool CheckConditions(const QString& text);
bool EvalAnyOf(const QStringList& alternatives);
bool EvalCompare(const QString& comparison);

// The value of the INI key that an edit-line target (file, section, key) names; empty for an empty spec.
QString ReadIniCmdValue(const TSetupEngine* engine, const QString& spec);
