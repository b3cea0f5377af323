#pragma once
// The install-files step of an installation or update: for every selected sub-option of the
// selected main options, its files deleted, attributes set before and after, its pack files
// unpacked into its library folder, its edit lines run before or after, its common files copied
// and what a workstation setup needs collected; every folder and file made is recorded for the
// clean-up. The work never changes the process's current folder.

#include <QString>

class TSetupEngine;
class TSubOption;
class TMainOption;

// Sets NextStep: stUpdGroups, or stTerminate when the user aborted.
void InstallFiles(TSetupEngine& engine);
void DeleteSubOptionFiles(TSetupEngine& engine, const TSubOption& subOption, const QString& libraryFolder);
void UnpackSubOption(TSetupEngine& engine, TSubOption& subOption, const QString& libraryFolder);
// LibAlias when set, else the main option's folder joined with LibName; empty, reported, when
// LibName leads out of the option's folder.
QString LibraryFolder(TSetupEngine& engine, const TMainOption& mainOption, const TSubOption& subOption);
