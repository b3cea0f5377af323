#pragma once
// Expansion of the values of an install description: fixed macros (%INSTALLPATH%, %SYSDIR%, ...),
// the path and plain variables that edit lines and choices define, and the literal forms
// ($NAME$ for a %NAME% that a later run expands). Also the network markers, the <WSU> prefix of
// edit lines, lookups of registry and INI values; the delimited ";"-lists come along with it.

#include "DelimitedList.h"

#include <QString>
#include <QStringList>

#include <utility>

class TSetupEngine;
class TMainOption;
class TSubOption;

// The two values of an external program that its macros use.
struct TExternalProgPaths {
  QString IniFileEntry;
  QString RegIniPath;
};

// Name=value pairs with names compared without case, in order of first definition.
class TVarList {
public:
  void set(const QString& name, const QString& value);
  bool remove(const QString& name);
  bool contains(const QString& name) const { return indexOf(name) >= 0; }
  QString value(const QString& name) const;
  int count() const { return int(fEntries.size()); }
  const std::pair<QString, QString>& at(int index) const { return fEntries.at(index); }
  void clear() { fEntries.clear(); }

private:
  int indexOf(const QString& name) const;
  QList<std::pair<QString, QString>> fEntries;
};

TVarList& UserVars();    // path variables: joined as folders on expansion
TVarList& SystemVars();  // plain variables: inserted as they are

void SetUserVar(const QString& name, const QString& value);
void SetSystemVar(const QString& name, const QString& value);
void DeleteUserVar(const QString& name);  // from both lists
bool IsVarDefined(const QString& name);
QString GetVarValue(const QString& name);  // UserVars first, then SystemVars, else empty
void ClearVariables();

// What a value is expanded for: any of them may be absent.
struct TMacroContext {
  const TSetupEngine* Engine = nullptr;
  const TMainOption* MainOption = nullptr;
  const TSubOption* SubOption = nullptr;
  const TExternalProgPaths* ExternalProg = nullptr;
};

// Expands every macro, variable and literal form once, in the fixed order of the steps; a
// replacement that holds its own macro is not expanded again.
void ExpandMacros(QString& value, const TMacroContext& context = {});
QString ExpandedMacros(const QString& value, const TMacroContext& context = {});

QString ExpandSysDir(const QString& value);
QString EncodeSysDir(const QString& value);
QString ApplyNetTags(const QString& value);
QString ExpandWsuTag(const QString& line);

QString ReadRegistryMacro(const QString& spec);
void ReadIniMacro(QString& value);
// The value of the key that an INI spec (file, section, key) names, with the language override.
QString ReadIniValue(const QString& file, const QString& section, const QString& key);

QString GetSystemPathWithRoot(const QString& path);
QString GetSystemPathWithDir(const QString& path);

// Decimal, or hexadecimal with a leading "$" or "0x", as a 32-bit signed integer.
bool TryStrToIntValue(const QString& text, int& value);
