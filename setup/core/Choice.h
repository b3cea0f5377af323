#pragma once
// The choice step of the install: the description's questions loaded into the engine and walked
// one after the other.

#include "ChoiceItems.h"

class TIniFile;
class TSetupEngine;

// Fills the engine's ChoiceList from [BaseName], [BaseName1], ... and then the same with "I"
// (an installation) or "U" (an update) before the name; each list ends at the first numbered
// section without options.
void LoadChoices(TSetupEngine& engine, const TIniFile* iniFile, const QString& baseName);
// The walk of the choice step: a silent run sets every silent selection whose conditions hold;
// otherwise each choice whose conditions hold is shown and its selection set after Next.
void ExecuteChoices(TSetupEngine& engine);
