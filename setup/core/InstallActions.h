#pragma once
// What an installation does besides its options and pages, read from the description: the edit
// lines and program-group commands of each sub-option (also for workstations), the clean-up entry
// of the program group, the version checks of an update and the folders of an earlier
// installation.

#include <QString>

class TGroupCmdList;
class TIniFile;
class TIniFileCmd;
class TSetupEngine;
class TTranslation;
template <class T>
class TOptionList;

// A line whose only tag defines a variable runs at once while loading, so the lines after it can
// use it.
bool OnlyDefinesVariable(const TIniFileCmd& command);
// Sections "IIniFiles"/"IGroups" of an installation, "UIniFiles"/"UGroups" of an update.
void LoadIniFileCmds(TSetupEngine& engine, const QString& iniFilesSection, const QString& groupsSection);
void ExecuteIniFileCmds(TSetupEngine& engine, TOptionList<TIniFileCmd>& list);
// GroupName<k>, ... for k = 1, 2, ... until an empty GroupName; true when one was read.
bool LoadGroupCmds(const TIniFile* iniFile, const QString& section, TGroupCmdList& list,
                   const TTranslation* translation, const TSetupEngine* engine = nullptr);
// The keys File and File1 to File10 of [UVersionCheck], with Error and Error<k>.
void LoadVersionChecks(TSetupEngine& engine);
// MainPath of [UMainOption<n>] and LibAlias of [USubOption<n>.<m>]: references to the values an
// earlier installation recorded.
void LoadUpdatePaths(TSetupEngine& engine);
